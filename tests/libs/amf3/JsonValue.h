// Test helper: parses the JSON beside each AMF3 vector into an amf3::Value, with its tags.
#pragma once

#include <string_view>

#include "libs/amf3/Value.h"

namespace amf3::test {

/// Parses JSON text. Objects become anonymous dynamic objects, arrays dense arrays; the tags
/// {"$double": "NaN" | "-0" | "Infinity" | "-Infinity"}, {"$undefined": true} and
/// {"$date": millis} become the values they stand for. Throws std::runtime_error on bad JSON.
Value parseJson(std::string_view text);

}  // namespace amf3::test
