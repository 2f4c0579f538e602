#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

// Reading what a page sends: packet texts and the numbers inside them. A
// page may hold content from anyone, so nothing it sends may throw past the
// reader, nest deep enough to exhaust the stack, or convert with undefined
// behaviour.
class TesseraPacket
{
public:
    using JSON = nlohmann::ordered_json;

    // Deeper than any packet of ours; far below what would exhaust the stack
    // of the recursive readers and writers.
    static constexpr int kMaxDepth = 512;

    // The text as JSON, or nothing: not JSON, a number beyond what a double
    // holds, or arrays and objects nested deeper than kMaxDepth.
    static std::optional<JSON> Parse(std::string_view text);
    // Whether no array or object in the text nests deeper than maxDepth.
    // Counts brackets outside strings; whether the text is JSON is not
    // checked.
    static bool DepthWithin(std::string_view text, int maxDepth);

    // The whole numbers a page's numbers hold exactly; any two of them add
    // or subtract without overflow.
    static constexpr qint64 kMaxInteger = (qint64(1) << 53) - 1;

    // A page number as a whole number: fractions cut toward zero, values
    // beyond +-kMaxInteger clamped to it. Nothing for a value that is no
    // number.
    static std::optional<qint64> Integer(const JSON &value);
    // The same for a double; NaN gives 0.
    static qint64 ClampToInteger(double value);
};
