#pragma once
// A hash map that survives JSON: it is stored as two parallel lists, `keys` and `values`, refilled from the
// map just before a write and emptied into the map just after a read. The map enumerates in insertion order,
// so the stored lists (and the file) are the same from one run to the next.
#include "game/persistence/SaveFormatError.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

template <class TKey, class TValue> class SerializableDictionary
{
public:
    using Entry = std::pair<TKey, TValue>;

    std::vector<TKey> keys;
    std::vector<TValue> values;

    bool ContainsKey(const TKey& key) const { return m_Index.contains(key); }
    size_t Count() const { return m_Entries.size(); }

    // Null when the key has no entry.
    TValue* Find(const TKey& key)
    {
        const auto found = m_Index.find(key);
        return found == m_Index.end() ? nullptr : &m_Entries[found->second].second;
    }
    const TValue* Find(const TKey& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }

    // The entry of `key`, created with a default value when missing.
    TValue& operator[](const TKey& key)
    {
        if (TValue* value = Find(key))
        {
            return *value;
        }
        return Insert(key, TValue{});
    }

    // Sets the entry of `key`, adding it at the end when missing.
    void Set(const TKey& key, TValue value)
    {
        if (TValue* existing = Find(key))
        {
            *existing = std::move(value);
            return;
        }
        Insert(key, std::move(value));
    }

    // Adds an entry; false (and nothing changes) when the key already has one.
    bool Add(const TKey& key, TValue value)
    {
        if (ContainsKey(key))
        {
            return false;
        }
        Insert(key, std::move(value));
        return true;
    }

    bool Remove(const TKey& key)
    {
        const auto found = m_Index.find(key);
        if (found == m_Index.end())
        {
            return false;
        }
        const size_t position = found->second;
        m_Index.erase(found);
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (size_t i = position; i < m_Entries.size(); ++i)
        {
            m_Index[m_Entries[i].first] = i;
        }
        return true;
    }

    void Clear()
    {
        m_Entries.clear();
        m_Index.clear();
    }

    auto begin() const { return m_Entries.cbegin(); }
    auto end() const { return m_Entries.cend(); }

    void OnBeforeSerialize()
    {
        keys.clear();
        values.clear();
        keys.reserve(m_Entries.size());
        values.reserve(m_Entries.size());
        for (const Entry& entry : m_Entries)
        {
            keys.push_back(entry.first);
            values.push_back(entry.second);
        }
    }

    // Throws SaveFormatError when the lists differ in length or a key repeats.
    void OnAfterDeserialize()
    {
        Clear();
        if (keys.size() != values.size())
        {
            throw SaveFormatError(
                "there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
                " values after deserialization. Make sure that both key and value types are "
                "serializable.");
        }
        m_Entries.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
        {
            if (!Add(keys[i], values[i]))
            {
                throw SaveFormatError("the key " + KeyText(keys[i]) + " appears more than once");
            }
        }
    }

private:
    TValue& Insert(const TKey& key, TValue value)
    {
        m_Index.emplace(key, m_Entries.size());
        m_Entries.emplace_back(key, std::move(value));
        return m_Entries.back().second;
    }

    static std::string KeyText(const TKey& key)
    {
        if constexpr (std::is_enum_v<TKey>)
        {
            return std::to_string(static_cast<std::underlying_type_t<TKey>>(key));
        }
        else if constexpr (std::is_arithmetic_v<TKey>)
        {
            return std::to_string(key);
        }
        else
        {
            return "'" + std::string(key) + "'";
        }
    }

    std::vector<Entry> m_Entries;
    std::unordered_map<TKey, size_t> m_Index;
};
