#pragma once

// What the stage draws: photos of people or lines of text. Stored as 0 and 1.
enum class DrawMode { Photo = 0, Text = 1 };
