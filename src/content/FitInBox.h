#pragma once

// How a picture of w x h pixels is shrunk into a box of maxWidth x maxHeight for its compressed
// copy. The height decides first and the width is not looked at again, so a picture wider in
// proportion than the box keeps a width above maxWidth.
class FitInBox {
public:
    struct Result {
        bool shrink = false; // false: the picture fits and keeps its size
        int width = 0;
        int height = 0;
        bool operator==(const Result &) const = default;
    };

    static Result fit(int width, int height, int maxWidth, int maxHeight);

    // Nearest integer, an exact half going to the even neighbour.
    static int roundHalfEven(double value);
};
