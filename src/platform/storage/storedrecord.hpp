#pragma once
/// Reading a record the game keeps in a file of the data folder, the same way for every such
/// file: what cannot be read is kept aside rather than lost or written over.
#include <optional>
#include <string>
#include <string_view>

#include "platform/fields.hpp"
#include "platform/log.hpp"
#include "platform/storage/datafolder.hpp"

namespace ef {

/// The JSON object a record's text holds; nullopt with the reason in `why` when the text is
/// empty, not JSON or not an object.
std::optional<Json> ParseRecordObject(std::string_view text, std::string& why);

/// The record in the file at `name`, which the caller has found occupied. A file that is there
/// but unreadable or that `parse` (text, why) -> optional<Record> refuses is moved aside (an
/// error line naming `what` and the file) and reads as missing; if it cannot be moved,
/// `blocked` is set so that the caller never writes over the only copy, and cleared again by
/// a good read or a move.
template <class Record, class Parse>
std::optional<Record> ReadStoredRecord(const std::string& name, const char* what, Parse parse,
                                       bool& blocked) {
    std::string why = "cannot read it";
    // A folder or a FIFO in the file's place is no record; left there it would take every save.
    if (!DataFolder::Exists(name)) {
        why = "not a regular file";
    } else if (auto text = DataFolder::ReadAllText(name)) {
        if (auto record = parse(*text, why)) {
            blocked = false;
            return record;
        }
    }
    if (auto moved = DataFolder::MoveAside(name)) {
        Log::Error(std::string(what) + " " + name + " is unusable (" + why + "); moved to " +
                   moved->string() + ", going on without it");
        blocked = false;
    } else {
        Log::Error(std::string(what) + " " + name + " is unusable (" + why +
                   ") and could not be moved aside; it will not be written over");
        blocked = true;
    }
    return std::nullopt;
}

}  // namespace ef
