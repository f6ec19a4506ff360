/*
 * Collects key and text pairs and writes them as one XML property list, with toXml passing both
 * halves of each entry through escape, so callers supply plain text.
 */
#include "strings/StringFile.h"

void StringFile::add(const std::string& key, const std::string& text) {
    entries.emplace_back(key, text);
}

std::string StringFile::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Goes byte by byte, which suits UTF-8: the bytes of a multi-byte character are 0x80 or above
    // and match no case. Text that is already escaped would have its ampersands escaped again.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string StringFile::toXml() const {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<array>\n    <dict>\n";
    for (const auto& [key, text] : entries) {
        xml += "        <key>" + escape(key) + "</key>\n";
        xml += "        <string>" + escape(text) + "</string>\n";
    }
    xml += "    </dict>\n</array>\n</plist>\n";
    return xml;
}
