#pragma once
// Remembers, per concrete type, the answer of a question that only depends on the type, such as "is this
// component a T": a failed dynamic_cast compares type names, and GetComponent is asked for every frame. Room
// for k_Room types; past that the question is asked again each time. For the main thread, like the frame.
#include <array>
#include <cstddef>
#include <typeinfo>

namespace engine
{

class TypeAnswers
{
public:
    template <class Ask> bool Of(const std::type_info& type, Ask ask)
    {
        for (size_t i = 0; i < m_Count; ++i)
        {
            if (m_Types[i] == &type)
            {
                return m_Answers[i];
            }
        }
        const bool answer = ask();
        if (m_Count < k_Room)
        {
            m_Types[m_Count] = &type;
            m_Answers[m_Count] = answer;
            ++m_Count;
        }
        return answer;
    }

private:
    static constexpr size_t k_Room = 48;
    std::array<const std::type_info*, k_Room> m_Types{};
    std::array<bool, k_Room> m_Answers{};
    size_t m_Count = 0;
};

} // namespace engine
