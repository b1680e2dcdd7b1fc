/*
 * `fit` keeps a size that already fits the box. Otherwise it scales to maxHeight when the picture
 * is too tall, or to maxWidth when it is too wide. The other side is rounded half to even.
 */
#include "content/FitInBox.h"

#include <cmath>

FitInBox::Result FitInBox::fit(int width, int height, int maxWidth, int maxHeight)
{
    if (height <= maxHeight && width <= maxWidth)
        return {false, width, height};
    // Divide first, in floating point: the copy sizes stay exactly the familiar ones.
    if (height > maxHeight)
        return {true, roundHalfEven(double(maxHeight) / height * width), maxHeight};
    return {true, maxWidth, roundHalfEven(double(maxWidth) / width * height)};
}

int FitInBox::roundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return int(floor) + 1;
    if (fraction < 0.5)
        return int(floor);
    // An exact half goes to the even neighbour: 2.5 gives 2 (floor 2 is even), and 3.5 gives 4
    // (floor 3 is odd).
    return std::fmod(floor, 2.0) == 0.0 ? int(floor) : int(floor) + 1;
}
