#pragma once
// A list lent out for one use and given back with its room, for work that every frame repeats: once warm it
// takes nothing from the heap. A use that begins while another is under way gets an empty list of its own.
#include <utility>
#include <vector>

namespace engine
{

template <class T> class BorrowedList
{
public:
    explicit BorrowedList(std::vector<T>& spare) : m_Spare(spare), m_List(std::move(spare))
    {
        m_List.clear();
    }
    ~BorrowedList() { m_Spare = std::move(m_List); }
    BorrowedList(const BorrowedList&) = delete;
    BorrowedList& operator=(const BorrowedList&) = delete;

    std::vector<T>& operator*() { return m_List; }
    std::vector<T>* operator->() { return &m_List; }

private:
    std::vector<T>& m_Spare;
    std::vector<T> m_List;
};

} // namespace engine
