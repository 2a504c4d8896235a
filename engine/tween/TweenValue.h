#pragma once
// The value a tween drives, read through a getter when the tween starts and written through a setter as it
// runs. Floats, whole numbers (rounded) and 2-, 3- and 4-component vectors (positions, sizes, colours).
#include "engine/core/BlockPool.h"

#include <glm/glm.hpp>

#include <cmath>
#include <concepts>
#include <functional>

namespace engine
{

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

class TweenValue
{
public:
    virtual ~TweenValue() = default;
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BlockPool::Give(memory, size); }
    // Remembers where the value is now: the start of the tween.
    virtual void Capture() = 0;
    // Writes the value at eased progress p (0 is the start, 1 the end; back and elastic eases overshoot).
    virtual void Apply(float p) = 0;
};

template <Tweenable T> class TypedTweenValue final : public TweenValue
{
public:
    TypedTweenValue(std::function<T()> getter, std::function<void(T)> setter, T end)
        : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_Start(end), m_End(end)
    {
    }

    void Capture() override { m_Start = m_Getter(); }
    void Apply(float p) override { m_Setter(Blend(m_Start, m_End, p)); }

private:
    // Written as a*(1-p) + b*p so that p = 0 and p = 1 give the start and end exactly.
    static T Blend(const T& a, const T& b, float p)
    {
        if constexpr (std::same_as<T, int>)
        {
            return static_cast<int>(
                std::lround(static_cast<float>(a) * (1.0f - p) + static_cast<float>(b) * p));
        }
        else
        {
            return a * (1.0f - p) + b * p;
        }
    }

    std::function<T()> m_Getter;
    std::function<void(T)> m_Setter;
    T m_Start;
    T m_End;
};

} // namespace engine
