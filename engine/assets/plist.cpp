/*
 * Reads a property list into a flat map from key to number or text. parsePlist is strict: broken
 * XML or one bad number rejects the whole description with a reason in `error`. The two lookups
 * are lenient: a key that is absent or holds the other type gives the fallback or an empty string,
 * so callers need no checks.
 */
#include "assets/plist.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Whole-text number; empty text counts as 0 (editors write <integer></integer>).
std::optional<double> parseNumber(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    if (*text == '\0') return 0.0;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // The whole text must be a number: "12px" stops at 'p' and is refused. So are "inf", "nan" and
    // values out of double's range.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PlistDict> parsePlist(const std::string& xml, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict> in it";
        return std::nullopt;
    }
    PlistDict out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The value is whatever element directly follows its key. If another key follows instead,
        // its type matches nothing below and the first key is left out.
        const pugi::xml_node value = key.next_sibling();
        if (!value) break;
        const std::string type = value.name();
        const std::string name = key.child_value();
        if (type == "real" || type == "integer") {
            const auto number = parseNumber(value.child_value());
            if (!number) {
                error = "key \"" + name + "\" has \"" + value.child_value() + "\", which is not a number";
                return std::nullopt;
            }
            // A key that appears twice keeps its last number or text.
            out[name] = *number;
        } else if (type == "string") {
            out[name] = std::string(value.child_value());
        }
        // <true/>, <false/> and nested containers carry nothing a description needs.
    }
    return out;
}

double plistNumber(const PlistDict& d, const std::string& key, double fallback) {
    const auto it = d.find(key);
    if (it == d.end()) return fallback;
    // get_if gives null when the entry holds text, so <string>5</string> is not read as 5 but
    // yields the fallback.
    if (const double* number = std::get_if<double>(&it->second)) return *number;
    return fallback;
}

std::string plistString(const PlistDict& d, const std::string& key) {
    const auto it = d.find(key);
    if (it == d.end()) return {};
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
    return {};
}

}  // namespace engine
