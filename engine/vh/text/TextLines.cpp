#include "vh/text/TextLines.h"

#include <linebreak.h>

#include <mutex>
#include <string_view>

namespace vh {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Number of continuation bytes after a lead byte, or -1 when `lead` cannot start a character.
int continuationCount(unsigned char lead) {
    if (lead < 0x80) {
        return 0;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 1;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 2;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 3;
    }
    return -1;
}

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}

std::string toUtf8(const std::u32string& chars) {
    std::string out;
    for (char32_t c : chars) {
        out += TextLines::encode(c);
    }
    return out;
}

std::u32string withoutTrailingBlanks(std::u32string text) {
    while (!text.empty() && isBlank(text.back())) {
        text.pop_back();
    }
    return text;
}

// The paragraph cut at its line-break opportunities (the Unicode line-breaking rules): each piece ends
// where a line may end, blanks after a word staying with it. No piece starts with closing punctuation
// or ends with opening punctuation.
std::vector<std::u32string> breakablePieces(const std::vector<char32_t>& chars) {
    static std::once_flag tablesReady;
    std::call_once(tablesReady, init_linebreak);
    const std::vector<utf32_t> text(chars.begin(), chars.end());
    std::vector<char> breaks(text.size());
    set_linebreaks_utf32(text.data(), text.size(), nullptr, breaks.data());
    std::vector<std::u32string> pieces(1);
    for (size_t i = 0; i < chars.size(); ++i) {
        pieces.back() += chars[i];
        if (breaks[i] == LINEBREAK_ALLOWBREAK && i + 1 < chars.size()) {
            pieces.emplace_back();
        }
    }
    return pieces;
}

// Breaks one paragraph (no "\n") into lines no wider than `maxWidth`, handing each to `emit`; false when
// a piece wider than the whole width had to be cut between characters.
template <typename Emit>
bool wrapParagraph(const std::vector<char32_t>& chars, float maxWidth, const TextLines::Measure& measure,
                   const Emit& emit) {
    const auto fits = [&](const std::u32string& text) {
        return measure(toUtf8(withoutTrailingBlanks(text))) <= maxWidth;
    };
    bool whole = true;
    std::u32string line;
    for (std::u32string piece : breakablePieces(chars)) {
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        if (!line.empty()) {
            emit(toUtf8(withoutTrailingBlanks(line)));
            line.clear();
        }
        // A piece wider than the line: as many characters as fit on each line.
        while (!fits(piece) && piece.size() > 1) {
            size_t fit = 1;
            while (fit + 1 < piece.size() && fits(piece.substr(0, fit + 1))) {
                ++fit;
            }
            emit(toUtf8(piece.substr(0, fit)));
            piece.erase(0, fit);
            whole = false;
        }
        line = piece;
    }
    emit(toUtf8(withoutTrailingBlanks(line)));
    return whole;
}

// True when decoding `text` and encoding it again gives back the same bytes (well-formed UTF-8), so a
// line may keep the caller's bytes instead of the re-encoded ones wrapping writes.
bool isCanonicalUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const std::string again = TextLines::encode(TextLines::decodeNext(text, at));
        if (text.compare(start, at - start, again) != 0) {
            return false;
        }
    }
    return true;
}

// Writes `paragraph` without its trailing blanks into `line`; true when that is the one line wrapping
// would give (it fits `maxWidth` and is well-formed). The common case of a label whose text fits its
// box, laid out without decoding or breaking, and without allocating once `line` has grown.
bool keepsWhole(std::string_view paragraph, float maxWidth, const TextLines::Measure& measure,
                std::string& line) {
    line.assign(paragraph);
    while (!line.empty() && isBlank(static_cast<unsigned char>(line.back()))) {
        line.pop_back();
    }
    return isCanonicalUtf8(line) && measure(line) <= maxWidth;
}

}  // namespace

std::vector<char32_t> TextLines::decode(const std::string& text) {
    std::vector<char32_t> chars;
    size_t i = 0;
    while (i < text.size()) {
        chars.push_back(decodeNext(text, i));
    }
    return chars;
}

// Needs `index` to be inside the text and moves it past what was read, by at least one byte, so
// loops over the text end.
char32_t TextLines::decodeNext(const std::string& text, size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    const int extra = continuationCount(lead);
    // A bad lead byte, or a character cut off by the end of the text.
    if (extra < 0 || (extra > 0 && index + static_cast<size_t>(extra) >= text.size())) {
        ++index;
        return kReplacement;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
    // bytes. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is U+00E9.
    char32_t c = extra == 0 ? lead : (lead & (0x3F >> extra));
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[index + static_cast<size_t>(k)]);
        valid = valid && (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    // After a broken sequence only the lead byte is skipped, so a valid character that starts
    // right after it is still read.
    index += valid ? static_cast<size_t>(extra) + 1 : 1;
    return valid ? c : kReplacement;
}

std::string TextLines::encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool TextLines::isCJK(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);  // extension ideographs
}

bool TextLines::containsCJK(const std::string& text) {
    for (char32_t c : decode(text)) {
        if (isCJK(c)) {
            return true;
        }
    }
    return false;
}

bool TextLines::split(const std::string& text, float maxWidth, const Measure& measure,
                      std::vector<std::string>& lines) {
    bool whole = true;
    size_t count = 0;
    // The string for line `count`, reusing one `lines` already holds.
    const auto slot = [&lines, &count]() -> std::string& {
        if (count == lines.size()) {
            lines.emplace_back();
        }
        return lines[count];
    };
    const auto emit = [&slot, &count](std::string_view line) {
        slot().assign(line);
        ++count;
    };
    size_t start = 0;
    for (;;) {
        const size_t newline = text.find('\n', start);
        const std::string_view paragraph = std::string_view(text).substr(
            start, newline == std::string::npos ? std::string::npos : newline - start);
        if (maxWidth > 0.0f && !paragraph.empty()) {
            if (keepsWhole(paragraph, maxWidth, measure, slot())) {
                ++count;
            } else {
                whole = wrapParagraph(decode(std::string(paragraph)), maxWidth, measure, emit) && whole;
            }
        } else {
            emit(paragraph);
        }
        if (newline == std::string::npos) {
            break;
        }
        start = newline + 1;
    }
    lines.resize(count);
    return whole;
}

}  // namespace vh
