#pragma once
// Builds the rows of the segments a track lays out a few at a time, so that no frame pays for a whole
// segment's models: a laid-out segment's rows wait inactive, in track order, and each frame shows the next
// few of them, and every row that starts within k_Reach ahead of the car whatever the count. The car never
// meets an unbuilt row.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <vector>

class SegmentController;

class RowBuilder
{
public:
    // A segment is laid out some hundred units ahead of the car and is a handful of rows long: one row a
    // frame completes it long before the car comes near.
    static constexpr int k_RowsPerFrame = 1;
    // More than two seconds of driving at top speed, and more than the bot looks ahead.
    static constexpr float k_Reach = 60.0f;

    RowBuilder();

    // Deactivates the segment's rows and queues them behind those already waiting.
    void Hold(SegmentController& segment);
    // This frame's rows: the next `rows` waiting and every one that starts within k_Reach of `carZ`, the
    // car's world z.
    void Build(float carZ, int rows);
    // Forgets the waiting rows (their segments are going).
    void Clear();

    // Rows built since the builder was made.
    long built() const { return m_Built; }
    bool idle() const { return m_Next == m_Rows.size(); }

private:
    std::vector<engine::Ref<engine::GameObject>> m_Rows; // in track order; those before m_Next are done
    std::size_t m_Next = 0;
    long m_Built = 0;
};
