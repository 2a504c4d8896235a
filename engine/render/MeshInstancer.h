#pragma once
// Turns a pass's items into draw calls: opaque items of one mesh and one material are drawn as instances of
// a single call, so a road of many alike parts costs a few calls instead of one each; mirrored placements
// join them where the mesh is its own mirror image. An item whose property block holds more than its spin
// phase (which each instance carries) is drawn on its own, and transparent items keep their far-to-near
// order, each run of alike ones in one call.
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace engine
{

class MeshInstancer
{
public:
    MeshInstancer();
    void Build(CameraPass& pass);

private:
    // An opaque item that may share a call, with what it shares it by.
    struct Shared
    {
        const Mesh* mesh;
        const Material* material;
        bool mirrored;   // drawn with the winding turned round
        bool foldedBack; // a mirrored placement drawn mirrored back across x (FoldsBack)
        uint32_t index;  // into the pass's opaque items

        auto Key() const { return std::make_tuple(mesh, material, mirrored); }
    };

    void AddDraw(CameraPass& pass, const RenderItem& item, bool mirrored);
    void AddTransparentDraw(CameraPass& pass, const RenderItem& item);

    std::vector<Shared> m_Shared;
};

} // namespace engine
