/*
 * Gathers named images and writes them as labelled overview pictures, one PNG per sheet. On write,
 * the pattern table is compiled into an ordered rule list, every entry gets a sheet, row and slot
 * from the first rule that matches its name or else from its folder group, and each sheet's items
 * are sorted and laid out in lines. Sorting makes the result independent of the order in which
 * differently named images were added. The items only point into the stored entries, so nothing
 * may be added while a write is running.
 */
#include "output/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "fonts/ShippedFonts.h"
#include "output/ImageEncoder.h"

namespace {

constexpr int kMaxColumns = 12;
constexpr int kMinCellWidth = 120;  // pixels: room for a name under a small image
constexpr int kLabelHeight = 18;
constexpr int kGap = 8;
constexpr int kChecker = 8;

// One review sheet. Each row is a list of name patterns in the order they are shown; an image
// goes on the first row with a matching pattern, ordered by that pattern, then by name. Rows
// start a new line and wrap after kMaxColumns images. With rowPerButton every button (a name
// without its state and language suffixes) gets a row of its own instead.
struct ReviewGroup {
    const char* sheet;
    std::vector<std::vector<const char*>> rows;
    // When set, the table's row and slot are ignored: the patterns only decide whether a name
    // belongs to the sheet.
    bool rowPerButton = false;
};

// Order matters, since the first match wins. "play_12.png" goes to the archer sheet, but
// "play_up.png" has no digits there and falls through to the buttons. The static vector lives
// until the program ends, which keeps the group pointers in the rules valid.
const std::vector<ReviewGroup>& reviewGroups() {
    static const std::vector<ReviewGroup> groups = {
        {"monster-00-mouse", {{"^mouseRun"}, {"^mouseAttack"}, {"^mouseDeath"}}},
        {"monster-01-pig", {{"^pigRun"}, {"^pigAttack"}, {"^pigDeath"}}},
        {"monster-02-wolf", {{"^wolfRun"}, {"^wolfAttack"}, {"^wolfDeath"}}},
        {"monster-03-knifeSoldier", {{"^knifeSoldierRun"}, {"^knifeSoldierAttack"}, {"^knifeSoldierDeath"}}},
        {"monster-04-stoneBird", {{"^stoneBirdFly"}, {"^stoneBirdAttack"}, {"^stoneBirdDeath"}}},
        {"monster-05-axeSoldier", {{"^axeSoldierRun"}, {"^axeSoldierAttack"}, {"^axeSoldierDeath"}}},
        {"monster-06-shieldSoldier",
         {{"^shieldSoldierRun"}, {"^shieldSoldierAttack"}, {"^shieldSoldierDeath"}}},
        {"monster-07-wolfCaptain", {{"^wolfCaptainRun"}, {"^wolfCaptainAttack"}, {"^wolfCaptainDeath"}}},
        {"monster-08-wolfKnight", {{"^wolfKnightRun"}, {"^wolfKnightAttack"}, {"^wolfKnightDeath"}}},
        {"monster-09-shaman", {{"^shamanRun"}, {"^shamanAttack"}, {"^shamanDeath"}}},
        {"monster-10-boss1",
         {{"^boss1Run"},
          {"^boss1Attack0_"},
          {"^boss1Attack1_"},
          {"^boss1Attack2_"},
          {"^boss1Death"},
          {"^boss1_stone"}}},
        {"monster-11-stoneMachine", {{"^machineRun"}, {"^machineAttack"}, {"^machineDeath"}}},
        {"archer", {{"^play_?\\d+\\.png$"}}},
        {"icons",
         {{"^fallingstone_icon\\.", "^lightning_icon\\.", "^brambles_icon\\.", "^mushroom_blasticon\\.",
           "^twine_icon0\\.", "^lava_icon\\.", "^swamp_icon\\.", "^mushroom_lavaicon\\.",
           "^stonewall_icon\\.", "^twine_icon1\\."},
          {"^weaponicon\\d+\\.png$"},
          {"^(gold|magicstone|stone|progressbar_logo|newlevel)\\.png$", "^(music|sound)_(on|off)\\.png$",
           "^(statsstar|mapstar)\\d\\.png$"}}},
        {"buttons",
         {{"_(up|down)(_?cn)?\\.png$", "^startbtn(_down)?(cn)?\\.png$", "^(left|right)arrow\\.png$",
           "^btn\\w+Facebook\\.png$"}},
         true},
    };
    return groups;
}

// Where an image is shown: its sheet, its row there, and its place in the row before its name.
struct Placement {
    std::string sheet;
    std::string row;
    int slot = 0;
};

struct Rule {
    const ReviewGroup* group;
    int row;
    int slot;
    std::regex pattern;
};

// Flattens the table in group, row, slot order, which is the priority placementOf relies on.
// Compiling once per write avoids building each regex again for every image.
std::vector<Rule> compileRules() {
    std::vector<Rule> rules;
    for (const ReviewGroup& group : reviewGroups()) {
        for (size_t row = 0; row < group.rows.size(); ++row) {
            for (size_t slot = 0; slot < group.rows[row].size(); ++slot) {
                rules.push_back(Rule{&group, int(row), int(slot), std::regex(group.rows[row][slot])});
            }
        }
    }
    return rules;
}

bool stripSuffix(std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size() ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    text.resize(text.size() - suffix.size());
    return true;
}

// A button's row is its name without extension, language suffix ("cn", "_cn") and state suffix
// ("_up", "_down"); its slots run normal, normal Chinese, pressed, pressed Chinese.
Placement buttonPlacement(const char* sheet, const std::string& name) {
    // Suffixes come off from the end inwards, so language has to go before state. "play_up_cn.png"
    // becomes "play_up_", "play_up", then "play" with slot 1; "startbtn_downcn.png" becomes
    // "startbtn" with slot 3. Variants thus share a row and differ in slot.
    std::string button = name.substr(0, name.rfind('.'));
    bool chinese = stripSuffix(button, "cn");
    stripSuffix(button, "_");
    bool pressed = stripSuffix(button, "_down");
    stripSuffix(button, "_up");
    return Placement{sheet, button, (pressed ? 2 : 0) + (chinese ? 1 : 0)};
}

Placement placementOf(const std::vector<Rule>& rules, const std::string& folderGroup,
                      const std::string& name) {
    for (const Rule& rule : rules) {
        if (!std::regex_search(name, rule.pattern)) {
            continue;
        }
        if (rule.group->rowPerButton) {
            return buttonPlacement(rule.group->sheet, name);
        }
        char row[16];
        std::snprintf(row, sizeof row, "%03d", rule.row);
        return Placement{rule.group->sheet, row, rule.slot};
    }
    std::string sheet = folderGroup;
    // The sheet name becomes a file name, and a slash would point into a subfolder that write()
    // does not create. The empty row keeps all unmatched images of a group in one wrapping row.
    std::replace(sheet.begin(), sheet.end(), '/', '_');
    return Placement{sheet, "", 0};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Orders names as people count, digit runs by their value ("play9" before "play12"); -1, 0 or 1.
int naturalCompare(const std::string& a, const std::string& b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            size_t endA = i;
            size_t endB = j;
            while (endA < a.size() && isDigit(a[endA])) {
                ++endA;
            }
            while (endB < b.size() && isDigit(b[endB])) {
                ++endB;
            }
            // Equal values move on past both runs even if their lengths differ, as with "01" and
            // "1". A run has to fit in a long long, because stoll throws std::out_of_range beyond
            // that.
            long long x = std::stoll(a.substr(i, endA - i));
            long long y = std::stoll(b.substr(j, endB - j));
            if (x != y) {
                return x < y ? -1 : 1;
            }
            i = endA;
            j = endB;
        } else if (a[i] != b[j]) {
            return a[i] < b[j] ? -1 : 1;
        } else {
            ++i;
            ++j;
        }
    }
    // At least one name is used up here, so the one with text left sorts later: "play" before
    // "play1".
    if (a.size() - i != b.size() - j) {
        return a.size() - i < b.size() - j ? -1 : 1;
    }
    // Names equal by value, such as "play01" and "play1", are told apart by plain comparison, so 0
    // is returned only for identical strings.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Name and image are borrowed from a ContactSheet entry and must not outlive it.
struct Item {
    Placement place;
    const std::string* name;
    const Canvas* image;
};

bool itemLess(const Item& a, const Item& b) {
    // Rows compare naturally too, which suits both the padded numbers of table rows and the names
    // used as button rows.
    if (int rows = naturalCompare(a.place.row, b.place.row)) {
        return rows < 0;
    }
    if (a.place.slot != b.place.slot) {
        return a.place.slot < b.place.slot;
    }
    return naturalCompare(*a.name, *b.name) < 0;
}

void paintChecker(cairo_t* cr, int x, int y, int w, int h) {
    cairo_save(cr);
    // The clip cuts off squares that run past the image: at width 20 the third square starts at 16
    // and would spill 4 pixels.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int cy = 0; cy < h; cy += kChecker) {
        for (int cx = 0; cx < w; cx += kChecker) {
            bool dark = ((cx + cy) / kChecker) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.55 : 0.7, dark ? 0.55 : 0.7, dark ? 0.58 : 0.73);
            cairo_rectangle(cr, x + cx, y + cy, kChecker, kChecker);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Lays sorted items out in lines: a new row starts a new line, a long row wraps. Cells share one
// width; each line is as tall as its tallest image; images and names are centred in their cells.
Canvas layout(const std::vector<Item>& items) {
    std::vector<std::vector<const Item*>> lines;
    int cellW = kMinCellWidth;
    for (const Item& item : items) {
        // Compares with the current line only, so items must arrive sorted or a row would be split
        // into scattered lines. A row of 30 images takes lines of 12, 12 and 6. The new line is
        // filled at once, so front() is never called on an empty one.
        if (lines.empty() || item.place.row != lines.back().front()->place.row ||
            int(lines.back().size()) == kMaxColumns) {
            lines.emplace_back();
        }
        lines.back().push_back(&item);
        cellW = std::max(cellW, item.image->width());
    }
    int columns = 1;
    int height = kGap;
    std::vector<int> lineHeights;
    for (const auto& line : lines) {
        columns = std::max(columns, int(line.size()));
        int tallest = 1;
        for (const Item* item : line) {
            tallest = std::max(tallest, item->image->height());
        }
        lineHeights.push_back(tallest);
        height += tallest + kLabelHeight + kGap;
    }
    // Twelve columns of the minimum width make 12 * (120 + 8) + 8 = 1544 pixels. The height
    // already holds the top gap and, for each line, its tallest image, label and gap.
    Canvas sheet(columns * (cellW + kGap) + kGap, height);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_paint(cr);
    int y = kGap;
    for (size_t l = 0; l < lines.size(); ++l) {
        for (size_t c = 0; c < lines[l].size(); ++c) {
            const Canvas& image = *lines[l][c]->image;
            int cellX = kGap + int(c) * (cellW + kGap);
            // cellW is at least as wide as the widest image, so this offset cannot be negative.
            int x = cellX + (cellW - image.width()) / 2;
            paintChecker(cr, x, y, image.width(), image.height());
            cairo_set_source_surface(cr, image.surface(), x, y);
            cairo_paint(cr);
            PangoLayout* label = ShippedFonts::createLayout(cr, *lines[l][c]->name, 11, false);
            int labelW = 0;
            int labelH = 0;
            pango_layout_get_pixel_size(label, &labelW, &labelH);
            cairo_set_source_rgb(cr, 1, 1, 1);
            // A name wider than its cell starts at the cell's left edge instead of running into
            // the cell before it. Labels sit below the tallest image, so they line up across the
            // line.
            cairo_move_to(cr, cellX + std::max(0, (cellW - labelW) / 2), y + lineHeights[l] + 2);
            pango_cairo_show_layout(cr, label);
            g_object_unref(label);
        }
        y += lineHeights[l] + kLabelHeight + kGap;
    }
    return sheet;
}

}  // namespace

void ContactSheet::add(const std::string& folderGroup, const std::string& name, Canvas image) {
    entries.push_back(Entry{folderGroup, name, std::move(image)});
}

bool ContactSheet::write(const std::string& dir) const {
    std::vector<Rule> rules = compileRules();
    std::map<std::string, std::vector<Item>> sheets;
    for (const Entry& e : entries) {
        Placement place = placementOf(rules, e.folderGroup, e.name);
        // Copied out first, because place is moved into the item next.
        std::string sheet = place.sheet;
        sheets[sheet].push_back(Item{std::move(place), &e.name, &e.image});
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    bool ok = true;
    for (auto& [sheet, items] : sheets) {
        std::sort(items.begin(), items.end(), itemLess);
        std::ofstream file(std::filesystem::path(dir) / (sheet + ".png"), std::ios::binary | std::ios::trunc);
        std::string bytes = ImageEncoder::encodePng(layout(items));
        file.write(bytes.data(), std::streamsize(bytes.size()));
        // One failed sheet does not stop the others, but makes the final result false. The folder
        // error is not tested by itself: without the folder, opening the file fails and shows up
        // here.
        ok = ok && bool(file);
    }
    return ok;
}
