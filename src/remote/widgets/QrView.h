#pragma once

#include <QImage>
#include <QWidget>

// Shows a QR code picture centred, scaled up as far as it fits with its proportions kept and
// without smoothing, so the modules stay sharp for the phone's camera.
class QrView : public QWidget {
    Q_OBJECT

public:
    explicit QrView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    QImage image() const { return m_image; }

    QSize sizeHint() const override { return {160, 160}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
