#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

// A picture made to the measure of the cell that shows it, so that a report carries no more
// pixels than it can show or print.
class CellPicture {
public:
    // The pixels a cell of `width` x `height` (1/100 mm) needs to print sharply: twice its size
    // on a 96 dpi screen.
    static QSize pixelsFor(int width, int height);
    // The picture at `path` with neither side larger than `pixels`, encoded for embedding (JPEG;
    // PNG when it has transparency). A picture small enough already comes as the file's own
    // bytes. nullopt when the file is not a readable picture.
    static std::optional<QByteArray> fitted(const QString &path, const QSize &pixels);
};
