#pragma once

namespace PlimsettGame::Utilities::Extensions {

// Range remapping. An empty or reversed input range passes the number through unchanged.
class NumberExtensions {
public:
    static float Map(float number, float xMin, float xMax, float yMin, float yMax);
    static float Remap(float number, float xMin, float xMax, float yMin, float yMax,
                       bool shouldClamp = false);
    // Computed in single precision, like the float form.
    static double Remap(double number, double xMin, double xMax, double yMin, double yMax,
                        bool shouldClamp = false);
    // Truncates toward zero before clamping.
    static int Remap(int number, int xMin, int xMax, int yMin, int yMax, bool shouldClamp = false);
};

} // namespace PlimsettGame::Utilities::Extensions
