#pragma once
// The procedural shapes that models are assembled from. Every shape is centred on the origin and fits
// the unit cube (-0.5 .. 0.5 on each axis), except the capsule, which is 1 wide and 2 tall.
// Straight edges are cut into up to k_MostDetail pieces so that the world-bending vertex stage curves them
// smoothly; a small part bends no visible amount along its length and needs fewer (DetailFor).
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string_view>

namespace engine
{

enum class PrimitiveType
{
    Box,
    Wedge,    // a ramp: flat bottom, rising from the back (-z) to the front (+z)
    Cylinder, // axis y
    Sphere,
    Capsule, // axis y, radius 0.5, height 2
    Plane,   // the top face only, in the xz plane, facing +y
    Cone,    // apex up
    Torus,   // ring in the xz plane, tube radius 0.15
};

class PrimitiveMesh
{
public:
    static constexpr int k_MostDetail = 4;
    // Length of a straight piece the bending still curves too little to see (world units).
    static constexpr float k_BendSpan = 2.5f;

    // One shared mesh per shape and detail (1 to k_MostDetail), built on first request; the shapes with no
    // straight edge (sphere, torus) have one mesh for every detail.
    static std::shared_ptr<const Mesh> Get(PrimitiveType type, int detail = k_MostDetail);
    // A new mesh of the shape, for callers that change it.
    static std::shared_ptr<Mesh> Build(PrimitiveType type, int detail = k_MostDetail);
    // The detail a part of this size needs: one piece per k_BendSpan of its longest side.
    static int DetailFor(const glm::vec3& size);
    // The pieces each of a box's edges along x, y and z needs: one per k_BendSpan of its length.
    static glm::ivec3 CutsFor(const glm::vec3& size);
    // The shared mesh for a part of this size: a box cut edge by edge (CutsFor), any other shape at the
    // detail of its longest side.
    static std::shared_ptr<const Mesh> Get(PrimitiveType type, const glm::vec3& size);

    static const char* Name(PrimitiveType type);
    // Answers false when the name is none of the shapes' names ("box", "wedge", ...).
    static bool FromName(std::string_view name, PrimitiveType& out);
    static const std::array<PrimitiveType, 8>& All();
};

} // namespace engine
