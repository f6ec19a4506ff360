"""What the one-type-per-header check counts and what it lets pass."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_headers  # noqa: E402


def names(text):
    return [name for name, _ in check_headers.top_level_types(text)]


class TopLevelTypesTest(unittest.TestCase):
    def test_classes_structs_unions_and_enums_count_with_their_lines(self):
        text = ("namespace vh {\n"
                "class A {};\n"
                "struct B { int x; };\n"
                "union C { int i; float f; };\n"
                "enum class D : int { X };\n"
                "enum E { Y };\n"
                "}\n")
        self.assertEqual(check_headers.top_level_types(text),
                         [("A", 2), ("B", 3), ("C", 4), ("D", 5), ("E", 6)])

    def test_forward_declarations_and_opaque_enums_do_not_count(self):
        self.assertEqual(names("struct SDL_Window;\nnamespace vh { class Node; enum class K : int; }\n"
                               "class Foo {};\n"), ["Foo"])

    def test_nested_types_and_types_in_function_bodies_do_not_count(self):
        text = ("class Foo {\n"
                "  public:\n"
                "    enum class Kind { A, B };\n"
                "    struct Part { int n; };\n"
                "    void f() { struct Local {}; }\n"
                "};\n"
                "inline int g() { struct Helper { int v; } h{}; return h.v; }\n")
        self.assertEqual(names(text), ["Foo"])

    def test_anonymous_and_detail_namespaces_do_not_count_but_named_ones_do(self):
        text = ("namespace { struct Hidden {}; }\n"
                "namespace vh::detail { struct Impl {}; }\n"
                "namespace vh { namespace detail { struct Impl2 {}; } namespace ui { class Shown {}; } }\n")
        self.assertEqual(names(text), ["Shown"])

    def test_a_class_template_is_named_and_a_specialisation_declares_no_new_type(self):
        text = ("template <typename T, int N = 4>\n"
                "class Pool { T items[N]; };\n"
                "template <> struct std::hash<Pool<int>> { size_t operator()(const Pool<int>&) const; };\n"
                "namespace std { template <> struct hash<Pool<char>> {}; }\n")
        self.assertEqual(names(text), ["Pool"])

    def test_final_bases_and_attributes_do_not_hide_the_name(self):
        text = ("class [[nodiscard]] A final : public Base<int> {};\n"
                "struct alignas(16) B {};\n"
                "struct __attribute__((packed)) C {};\n")
        self.assertEqual(names(text), ["A", "B", "C"])

    def test_words_in_comments_strings_and_directives_do_not_count(self):
        text = ("// class Commented {};\n"
                "// an unmatched brace in a comment: {\n"
                "/* struct Blocked {\n};\n*/\n"
                "#define MAKE(x) struct x { \\\n int v; }\n"
                "inline const char* kText = \"class Quoted { };\";\n"
                "inline const char* kRaw = R\"x(struct Raw { })x\";\n"
                "inline const char kBrace = '{';\n"
                "inline const int kBig = 1'000;\n"
                "class Real {};\n")
        self.assertEqual(names(text), ["Real"])

    def test_types_in_an_extern_block_count(self):
        self.assertEqual(names('extern "C" { struct CApi { int v; }; }\n'), ["CApi"])

    def test_a_function_returning_a_struct_pointer_is_not_a_type(self):
        self.assertEqual(names("struct Foo* makeFoo() { return nullptr; }\nclass Bar {};\n"), ["Bar"])

    def test_an_anonymous_type_counts_without_a_name(self):
        self.assertEqual(names("enum { kA = 1 };\n"), [None])


class ViolationsTest(unittest.TestCase):
    def test_one_type_named_after_the_file_passes(self):
        self.assertEqual(check_headers.violations("vh/scene/Node.h", "namespace vh { class Node {}; }\n"), [])

    def test_a_header_without_types_passes(self):
        self.assertEqual(check_headers.violations("Log.h", "void log(const char*);\nusing Id = int;\n"), [])

    def test_a_second_type_is_reported_with_its_line(self):
        found = check_headers.violations("a/Foo.h", "class Foo {};\n\nstruct Bar {};\n")
        self.assertEqual(len(found), 1)
        self.assertTrue(found[0].startswith("a/Foo.h:3: top-level type Bar besides Foo"), found[0])

    def test_a_type_named_unlike_the_file_is_reported(self):
        found = check_headers.violations("Foo.h", "class Fo {};\n")
        self.assertEqual(found, ["Foo.h: declares no type named Foo; its top-level types: Fo (line 1)"])

    def test_the_name_must_match_exactly(self):
        self.assertNotEqual(check_headers.violations("foo.h", "class Foo {};\n"), [])


class CheckTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.addCleanup(self.root.cleanup)
        self.write("One.h", "class One {};\n")
        self.write("Two.h", "class Two {};\nclass Extra {};\n")

    def write(self, rel, text):
        with open(os.path.join(self.root.name, rel), "w", encoding="utf-8") as f:
            f.write(text)

    def test_violations_fail_unless_the_header_is_an_exception(self):
        self.assertEqual(len(check_headers.check(self.root.name, ["One.h", "Two.h"], {}, True)), 1)
        self.assertEqual(check_headers.check(self.root.name, ["One.h", "Two.h"], {"Two.h": "why"}, True), [])

    def test_an_exception_for_a_header_that_follows_the_rule_is_stale(self):
        found = check_headers.check(self.root.name, ["One.h"], {"One.h": "why"}, False)
        self.assertEqual(found, ["One.h: listed in EXCEPTIONS but follows the rule now; drop its entry"])

    def test_an_exception_for_a_missing_header_is_stale_only_over_the_whole_tree(self):
        self.assertEqual(check_headers.check(self.root.name, ["One.h"], {"Gone.h": "why"}, False), [])
        found = check_headers.check(self.root.name, ["One.h"], {"Gone.h": "why"}, True)
        self.assertEqual(found, ["Gone.h: listed in EXCEPTIONS but not a checked header; drop its entry"])

    def test_the_whole_tree_is_read_from_disk_in_the_checked_folders_only(self):
        for rel in ("app/x", "Classes/battle", "build/default", "docs"):
            os.makedirs(os.path.join(self.root.name, rel), exist_ok=True)
        for rel in ("app/x/A.h", "Classes/battle/B.h", "build/default/C.h", "docs/D.h", "app/x/E.cpp"):
            self.write(rel, "")
        self.assertEqual(check_headers.tree_headers(self.root.name), ["Classes/battle/B.h", "app/x/A.h"])


if __name__ == "__main__":
    unittest.main()
