/*
 * Runs a fresh jsoncpp reader for each text and turns both of its ways to fail, a false answer and
 * an exception, into one false result.
 */
#include "common/JsonText.h"

#include <json/reader.h>

#include <exception>
#include <memory>

bool parseJsonText(std::string_view text, Json::Value& root, std::string* error)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string why;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &why);
    } catch (const std::exception& e) {
        why = e.what();
        parsed = false;
    }
    // An empty reason is replaced by a fixed text, so a caller who asked for one gets words to
    // show.
    if (!parsed && error) {
        *error = why.empty() ? "not a JSON text" : why;
    }
    return parsed;
}
