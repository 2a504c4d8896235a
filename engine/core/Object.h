#pragma once
// Base of everything a handle can point at. Each live object owns a slot in a generational table,
// so a handle to a destroyed object reads as null instead of dangling.
#include <cstdint>
#include <vector>

namespace engine
{

struct ObjectId
{
    uint32_t index = 0;
    uint32_t generation = 0;
};

class Object
{
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    ObjectId Id() const { return m_Id; }

    static bool IsAlive(ObjectId id);
    static Object* Resolve(ObjectId id);
    static int LiveCount();

private:
    ObjectId m_Id;
};

} // namespace engine
