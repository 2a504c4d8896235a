#include "engine/core/Object.h"

namespace engine
{
namespace
{
struct Slot
{
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable
{
    std::vector<Slot> slots{Slot{}}; // index 0 is never handed out: a default handle is null
    std::vector<uint32_t> free;
    int live = 0;
};

SlotTable& Table()
{
    static SlotTable table;
    return table;
}

ObjectId Acquire(Object* object)
{
    SlotTable& table = Table();
    uint32_t index;
    if (!table.free.empty())
    {
        index = table.free.back();
        table.free.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
        // Never more free slots than slots: the room is taken while objects are made, not when they go.
        table.free.reserve(table.slots.capacity());
    }
    table.slots[index].object = object;
    ++table.live;
    return ObjectId{index, table.slots[index].generation};
}
} // namespace

Object::Object() : m_Id(Acquire(this)) {}

// A copy is a new object with its own identity.
Object::Object(const Object&) : m_Id(Acquire(this)) {}

Object& Object::operator=(const Object&)
{
    return *this;
}

Object::~Object()
{
    SlotTable& table = Table();
    Slot& slot = table.slots[m_Id.index];
    slot.object = nullptr;
    ++slot.generation;
    table.free.push_back(m_Id.index);
    --table.live;
}

bool Object::IsAlive(ObjectId id)
{
    return Resolve(id) != nullptr;
}

Object* Object::Resolve(ObjectId id)
{
    const SlotTable& table = Table();
    if (id.index == 0 || id.index >= table.slots.size())
    {
        return nullptr;
    }
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

int Object::LiveCount()
{
    return Table().live;
}

} // namespace engine
