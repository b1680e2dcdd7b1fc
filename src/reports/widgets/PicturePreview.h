#pragma once

#include <QImage>
#include <QWidget>

// A picture centred in its box, stretched to fit with its proportions kept, over whatever is
// behind it.
class PicturePreview : public QWidget {
    Q_OBJECT

public:
    explicit PicturePreview(QWidget *parent = nullptr);

    // Loads the file; on failure (missing or unreadable) the previous picture stays and the
    // result is false.
    bool loadFile(const QString &file);
    QImage picture() const { return m_picture; }
    QString shownFile() const { return m_file; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QString m_file;
};
