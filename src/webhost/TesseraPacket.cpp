/*
 * Turns page text into JSON, and page numbers into bounded whole numbers, without letting bad
 * input throw past the caller or convert with undefined behaviour. Parse first runs the cheap
 * bracket count DepthWithin, so the recursive parser never meets deep nesting, and then catches
 * every library exception. Integer accepts each numeric JSON kind and bounds it to ±kMaxInteger,
 * passing doubles through ClampToInteger.
 */
#include "webhost/TesseraPacket.h"

#include <cmath>

std::optional<TesseraPacket::JSON> TesseraPacket::Parse(std::string_view text)
{
    if (!DepthWithin(text, kMaxDepth)) {
        return std::nullopt;
    }
    // Out-of-range numbers throw out_of_range, not parse_error.
    try {
        return JSON::parse(text.begin(), text.end());
    } catch (const JSON::exception &) {
        return std::nullopt;
    }
}

bool TesseraPacket::DepthWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    // Brackets inside strings are skipped, and an escaped quote does not end a string, so
    // {"a":"[["} reaches only depth 1.
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<qint64> TesseraPacket::Integer(const JSON &value)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<JSON::number_unsigned_t>();
        // Compared before the cast, since an unsigned value such as 2^64-1 does not fit a qint64.
        return number > JSON::number_unsigned_t(kMaxInteger) ? kMaxInteger : qint64(number);
    }
    if (value.is_number_integer()) {
        return qBound(-kMaxInteger, value.get<qint64>(), kMaxInteger);
    }
    if (value.is_number_float()) {
        return ClampToInteger(value.get<double>());
    }
    return std::nullopt;
}

qint64 TesseraPacket::ClampToInteger(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // Compared before converting: a double beyond the range converts with
    // undefined behaviour.
    if (value >= double(kMaxInteger)) {
        return kMaxInteger;
    }
    if (value <= -double(kMaxInteger)) {
        return -kMaxInteger;
    }
    return qint64(std::trunc(value));
}
