/*
 * Keeps the working date and its stored text in step by formatting one before a write and parsing
 * the other after a read.
 */
#include "game/persistence/SerializableDateTime.h"

#include "game/persistence/SaveFormatError.h"

SerializableDateTime::SerializableDateTime() : SerializableDateTime(engine::DateTime::MinValue()) {}

SerializableDateTime::SerializableDateTime(engine::DateTime value)
    : dateTime(value), dateString(value.ToString())
{
}

void SerializableDateTime::OnBeforeSerialize()
{
    dateString = dateTime.ToString();
}

void SerializableDateTime::OnAfterDeserialize()
{
    const std::optional<engine::DateTime> parsed = engine::DateTime::Parse(dateString);
    if (!parsed)
    {
        throw SaveFormatError("the date text '" + dateString + "' does not match yyyy-MM-dd HH:mm:ss");
    }
    // Assigned only once parsing has succeeded, so a throw leaves the previous dateTime in place.
    dateTime = *parsed;
}
