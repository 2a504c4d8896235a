#pragma once
// A date-time that survives JSON: the game works with `dateTime`; `dateString` ("yyyy-MM-dd HH:mm:ss")
// is what is stored. The two are brought in line just before a write and just after a read.
#include "engine/platform/DateTime.h"

#include <string>

class SerializableDateTime
{
public:
    // The minimum date-time, 0001-01-01 00:00:00.
    SerializableDateTime();
    explicit SerializableDateTime(engine::DateTime value);

    engine::DateTime dateTime;
    std::string dateString;

    void OnBeforeSerialize();
    // Throws SaveFormatError when `dateString` does not match the pattern.
    void OnAfterDeserialize();
};
