/*
 * Decides whether two placed collider shapes share volume, either at rest or with the first moved
 * along a straight line. Where core points or segments suffice, the squared distance between them
 * is compared with the squared sum of the radii, which avoids a square root. A resting sphere
 * against a box uses the box's nearest point instead. What remains goes to Gjk, which wraps both
 * shapes as support mappings and asks Bullet for the distance between their cores. The functions
 * keep no state between calls.
 */
#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

namespace engine::ShapeOverlap {

namespace {

using Kind = ColliderShapeKind;

float Clamp(float value, float low, float high) {
    return std::min(std::max(value, low), high);
}

// With halfHeight 0 both ends fall on the centre; the segment distance below accepts such a point,
// so a capsule that short behaves as a sphere.
void CapsuleSegment(const WorldShape& capsule, Vector3& a, Vector3& b) {
    const Vector3 half = capsule.AxisDirection() * capsule.halfHeight;
    a = capsule.position - half;
    b = capsule.position + half;
}

bool SphereBox(const WorldShape& sphere, const WorldShape& box) {
    // In the box's own frame the box is axis-aligned, so its nearest point is found by clamping
    // each coordinate separately.
    const Vector3 local = Quaternion::Inverse(box.rotation) * (sphere.position - box.position);
    const Vector3 h = box.halfExtents;
    const Vector3 closest{Clamp(local.x, -h.x, h.x), Clamp(local.y, -h.y, h.y), Clamp(local.z, -h.z, h.z)};
    // A centre inside the box clamps to itself and gives distance 0. With half extents of 1, a
    // centre at x = 1.5 has its nearest point at x = 1, so the squared distance is 0.25; radius
    // 0.5 only touches and returns false.
    return (local - closest).SqrMagnitude() < sphere.radius * sphere.radius;
}

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// Support mapping of a collider shape, optionally swept along a straight line, for Bullet's GJK.
// Boxes keep no rounding margin so that their corners are exact; spheres and capsules are their
// core point or segment with the radius as margin.
class SupportShape final : public btConvexInternalShape {
public:
    SupportShape(const WorldShape& shape, const Vector3& worldSweep) : _shape(shape) {
        // The custom type sends Bullet to the virtual support function below rather than to its
        // handling of built-in shapes.
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
        // Bullet asks for support points in the shape's local frame, so the world-space sweep has
        // to be turned into it first.
        const Vector3 localSweep = Quaternion::Inverse(shape.rotation) * worldSweep;
        _sweep = ToBt(localSweep);
        m_collisionMargin = shape.kind == Kind::Box ? 0.0f : shape.radius;
    }

    // Returns the farthest core point along `direction`, leaving the margin out. A sphere's core
    // is the origin, so its support stays zero until the sweep is added.
    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
        btVector3 support(0.0f, 0.0f, 0.0f);
        switch (_shape.kind) {
        case Kind::Box: {
            const Vector3& h = _shape.halfExtents;
            support.setValue(direction.x() >= 0.0f ? h.x : -h.x, direction.y() >= 0.0f ? h.y : -h.y,
                             direction.z() >= 0.0f ? h.z : -h.z);
            break;
        }
        case Kind::Sphere:
            break;
        case Kind::Capsule:
            support[_shape.axis] = direction[_shape.axis] >= 0.0f ? _shape.halfHeight : -_shape.halfHeight;
            break;
        }
        // The swept volume is the convex hull of the shape at the start and at the end. Its
        // farthest point is the start's support, moved by the whole sweep when the direction leans
        // that way; points in between can never be farther.
        if (direction.dot(_sweep) > 0.0f) {
            support += _sweep;
        }
        return support;
    }

    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* vectors, btVector3* supports,
                                                           int count) const override {
        for (int i = 0; i < count; ++i) {
            supports[i] = localGetSupportingVertexWithoutMargin(vectors[i]);
        }
    }
    // The base class demands an answer here, but these shapes exist only for distance queries and
    // are never simulated.
    void calculateLocalInertia(btScalar /*mass*/, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "SupportShape"; }

private:
    WorldShape _shape;
    btVector3 _sweep;
};

// Tests `a`, swept by `sweep`, against a resting `b`. The shapes live on the stack and are needed
// only during the call.
bool Gjk(const WorldShape& a, const Vector3& sweep, const WorldShape& b) {
    const SupportShape shapeA(a, sweep);
    const SupportShape shapeB(b, Vector3::Zero());
    const btTransform placeA(btQuaternion(a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w),
                             ToBt(a.position));
    const btTransform placeB(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                             ToBt(b.position));
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = ToBt(b.position - a.position);
    // Distance succeeds when the cores are apart, and measures without margins, so the radii are
    // compared afterwards: a capsule of radius 0.5 whose core is 0.3 from a box overlaps it. When
    // the cores already intersect it returns false and the status tells that case from a failed
    // search, which counts as no overlap.
    if (btGjkEpaSolver2::Distance(&shapeA, placeA, &shapeB, placeB, guess, results)) {
        return results.distance < shapeA.getMargin() + shapeB.getMargin();
    }
    return results.status == btGjkEpaSolver2::sResults::Penetrating;
}

} // namespace

float SegmentSegmentDistanceSquared(const Vector3& p0, const Vector3& p1, const Vector3& q0,
                                    const Vector3& q1) {
    // Closest points of two segments (Ericson, Real-Time Collision Detection, 5.1.9).
    const Vector3 d1 = p1 - p0;
    const Vector3 d2 = q1 - q0;
    const Vector3 r = p0 - q0;
    const float a = d1.SqrMagnitude();
    const float e = d2.SqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    constexpr float Tiny = 1e-12f;
    float s = 0.0f;
    float t = 0.0f;
    // Segments shrunk to points are handled first, because the divisions by `a` and `e` below need
    // a length above zero.
    if (a <= Tiny && e <= Tiny) {
        return r.SqrMagnitude();
    }
    if (a <= Tiny) {
        t = Clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= Tiny) {
            s = Clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denominator = a * e - b * b;
            // Parallel segments make the denominator vanish; any start on the first segment will
            // do then, so s = 0 is taken and t follows from it.
            s = denominator > Tiny ? Clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s must be solved again for that
            // end. For (0,0,0)-(1,0,0) and (2,1,0)-(2,3,0), s clamps to 1 and t comes out as -0.5;
            // t becomes 0, s stays 1 and the squared distance is 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).SqrMagnitude();
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        const float reach = a.radius + b.radius;
        return (a.position - b.position).SqrMagnitude() < reach * reach;
    }
    if (a.kind == Kind::Sphere && b.kind == Kind::Box) {
        return SphereBox(a, b);
    }
    if (a.kind == Kind::Box && b.kind == Kind::Sphere) {
        return SphereBox(b, a);
    }
    if (a.kind != Kind::Box && b.kind != Kind::Box) {
        // Sphere or capsule against sphere or capsule: distance between core segments.
        Vector3 a0 = a.position;
        Vector3 a1 = a.position;
        Vector3 b0 = b.position;
        Vector3 b1 = b.position;
        if (a.kind == Kind::Capsule) {
            CapsuleSegment(a, a0, a1);
        }
        if (b.kind == Kind::Capsule) {
            CapsuleSegment(b, b0, b1);
        }
        const float reach = a.radius + b.radius;
        return SegmentSegmentDistanceSquared(a0, a1, b0, b1) < reach * reach;
    }
    // Only box against box and box against capsule get this far.
    return Gjk(a, Vector3::Zero(), b);
}

bool SweptOverlaps(const WorldShape& a, const Vector3& sweep, const WorldShape& b) {
    // The centre of a moving sphere traces a segment, so the sweep becomes a segment distance; a
    // zero sweep is a point and still works. A moving capsule or box covers more than a line, and
    // goes to Gjk even when `b` is a sphere.
    if (a.kind == Kind::Sphere && b.kind != Kind::Box) {
        Vector3 b0 = b.position;
        Vector3 b1 = b.position;
        if (b.kind == Kind::Capsule) {
            CapsuleSegment(b, b0, b1);
        }
        const float reach = a.radius + b.radius;
        return SegmentSegmentDistanceSquared(a.position, a.position + sweep, b0, b1) < reach * reach;
    }
    return Gjk(a, sweep, b);
}

} // namespace engine::ShapeOverlap
