#pragma once

#include <array>
#include <string_view>

// The bones our low-poly soldier models are built with, as the humanoid clips animate them.
// A model is a hierarchy of child transforms with these names under the object that carries the
// Animator; other parts may sit anywhere and are left alone.
//
//   <root, at the feet, facing +z>
//     Hips            pelvis pivot, about 0.9 above the feet (the model about 1.8 tall)
//       Spine         waist pivot
//         Head        neck pivot
//         LeftArm     shoulder pivot; in the bind pose the arm points straight out along -x
//         RightArm    shoulder pivot; in the bind pose the arm points straight out along +x
//           Gun       at the right hand, pointing along the arm (+x in the bind pose)
//       LeftLeg       hip-joint pivot; the leg points straight down
//       RightLeg      hip-joint pivot; the leg points straight down
//
// The pose the model is built in is the T-pose (arms out, legs down). Clip values are relative
// to it, so the parts may carry any rotation as built as long as that pose is the T-pose.
namespace engine::HumanoidBones {

inline constexpr std::string_view Hips = "Hips";
inline constexpr std::string_view Spine = "Spine";
inline constexpr std::string_view Head = "Head";
inline constexpr std::string_view LeftArm = "LeftArm";
inline constexpr std::string_view RightArm = "RightArm";
inline constexpr std::string_view Gun = "Gun";
inline constexpr std::string_view LeftLeg = "LeftLeg";
inline constexpr std::string_view RightLeg = "RightLeg";

inline constexpr std::array<std::string_view, 8> All = {Hips,     Spine, Head,    LeftArm,
                                                        RightArm, Gun,   LeftLeg, RightLeg};
// The bones an upper-body layer (shooting) drives over the legs of the base layer.
inline constexpr std::array<std::string_view, 5> UpperBody = {Spine, Head, LeftArm, RightArm, Gun};

} // namespace engine::HumanoidBones
