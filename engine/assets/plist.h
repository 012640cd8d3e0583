#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// The flat <plist><dict> of key/value pairs that particle editors export.
using PlistValue = std::variant<double, std::string>;
using PlistDict = std::map<std::string, PlistValue>;

// Parses XML text; nothing (and `error` filled) when it is not a plist dict.
std::optional<PlistDict> parsePlist(const std::string& xml, std::string& error);

double plistNumber(const PlistDict& d, const std::string& key, double fallback = 0);
std::string plistString(const PlistDict& d, const std::string& key);

}  // namespace engine
