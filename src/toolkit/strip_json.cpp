/*
 * Builds the JSON by appending to one string in a fixed order, with the punctuation written by
 * hand. The field helper brings its own leading comma, so it can only follow an earlier member of
 * the same object; boxes, lists and first members have theirs written out around them.
 */
#include "toolkit/strip_json.h"

#include "toolkit/json_text.h"

namespace vodogled {

namespace {

void appendBox(std::string& out, const Box& box)
{
    // Appended piece by piece: GCC 12 at -O3 takes a string built onto a
    // character for an overlapping copy (-Werror=restrict).
    out += '[';
    for (const int n : {box.left, box.top, box.right, box.bottom}) {
        out += std::to_string(n);
        out += ',';
    }
    // The loop leaves a comma after each number, and the bracket overwrites the last: "[1,2,3,4,"
    // becomes "[1,2,3,4]".
    out.back() = ']';
}

// The name goes out unescaped, so it has to be a plain literal; only the text passes through the
// JSON string writer.
void appendField(std::string& out, const char* name, std::string_view text)
{
    out += ",\"";
    out += name;
    out += "\":";
    appendJsonString(out, text);
}

} // namespace

std::string stripJson(const Strip& strip)
{
    std::string out = strip.shown ? "{\"shown\":true,\"box\":" : "{\"shown\":false,\"box\":";
    appendBox(out, strip.box);
    appendField(out, "name", strip.name);
    appendField(out, "text", strip.text);
    out += ",\"textBox\":";
    appendBox(out, strip.textBox);
    appendField(out, "counter", strip.counter);
    appendField(out, "counterSpoken", strip.counterSpoken);
    out += ",\"counterBox\":";
    appendBox(out, strip.counterBox);
    out += ",\"buttons\":[";
    for (size_t n = 0; n < strip.buttons.size(); ++n) {
        const StripButton& b = strip.buttons[n];
        // The comma comes before each button but the first, so a strip with no buttons gives "[]".
        out += n > 0 ? ",{\"id\":" : "{\"id\":";
        appendJsonString(out, b.id);
        appendField(out, "words", b.words);
        appendField(out, "spoken", b.spoken);
        out += ",\"box\":";
        appendBox(out, b.box);
        out += b.enabled ? ",\"enabled\":true,\"keys\":[" : ",\"enabled\":false,\"keys\":[";
        for (size_t k = 0; k < b.keys.size(); ++k) {
            if (k > 0) {
                out += ',';
            }
            appendJsonString(out, b.keys[k]);
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

} // namespace vodogled
