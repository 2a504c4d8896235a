#pragma once
// Internal: whether two collision objects surely overlap, told from their shapes alone when both are boxes
// or spheres, or one is a sphere and the other a capsule. Only an overlap deeper than a hair is sure; every
// other pair (shallow, apart, or of other shapes) is left to the full contact test. A contact test reports a
// sure overlap just the same, so a caller that only asks whether a pair touches may spare it.
class btCollisionObject;

namespace engine
{

class SureOverlap
{
public:
    static bool Between(const btCollisionObject& a, const btCollisionObject& b);
};

} // namespace engine
