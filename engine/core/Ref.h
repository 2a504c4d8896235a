#pragma once
// A handle to an engine object that reads as null once the object is destroyed.
// While a template is being copied, every handle copied along is recorded so that
// handles pointing inside the template can be redirected to the copies.
#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine
{

class RefBase;

// Collects the handles copied during one Instantiate and redirects them afterwards.
class RefRemapper
{
public:
    RefRemapper();
    ~RefRemapper();
    RefRemapper(const RefRemapper&) = delete;
    RefRemapper& operator=(const RefRemapper&) = delete;

    void Map(const Object* original, Object* copy);
    void Apply();

    static RefRemapper* Active();
    void Record(RefBase* ref) { m_Refs.push_back(ref); }

private:
    std::unordered_map<const Object*, Object*> m_Map;
    std::vector<RefBase*> m_Refs;
    RefRemapper* m_Previous;
};

class RefBase
{
public:
    RefBase() = default;
    explicit RefBase(Object* object) { Assign(object); }
    RefBase(const RefBase& other) : m_Object(other.m_Object), m_Id(other.m_Id) { RecordCopy(); }
    RefBase& operator=(const RefBase& other)
    {
        m_Object = other.m_Object;
        m_Id = other.m_Id;
        RecordCopy();
        return *this;
    }

    Object* RawGet() const { return Object::IsAlive(m_Id) ? m_Object : nullptr; }
    ObjectId Id() const { return m_Id; }
    void Reset() { Assign(nullptr); }

protected:
    void Assign(Object* object)
    {
        m_Object = object;
        m_Id = object != nullptr ? object->Id() : ObjectId{};
    }

private:
    friend class RefRemapper;
    void RecordCopy()
    {
        if (m_Object != nullptr && RefRemapper::Active() != nullptr)
        {
            RefRemapper::Active()->Record(this);
        }
    }

    Object* m_Object = nullptr;
    ObjectId m_Id;
};

template <class T> class Ref : public RefBase
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(ToObject(object)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : RefBase(other)
    {
    }

    T* Get() const { return static_cast<T*>(RawGet()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    Ref& operator=(T* object)
    {
        Assign(ToObject(object));
        return *this;
    }

private:
    static Object* ToObject(T* object) { return object; }
};

} // namespace engine
