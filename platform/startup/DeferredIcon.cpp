#include "platform/startup/DeferredIcon.h"

#include "platform/startup/DrawnPicture.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <optional>

namespace platform {
namespace {

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(QString path) : path_(std::move(path)) {}

    QIconEngine* clone() const override { return new DeferredIconEngine(path_); }

    QString key() const override { return QStringLiteral("deferred"); }

    bool isNull() override { return !QFileInfo::exists(path_); }

    // The pixmaps are the read icon's own at device pixels; a pixmap asked for at a scale
    // already comes here at the size in device pixels.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (mode == QIcon::Normal && state == QIcon::Off) {
            if (std::optional<QPixmap> drawn = drawnPicture(path_, size)) {
                return *drawn;
            }
        }
        return icon().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }

    // As a vector picture's own engine answers it: the size of the pixmap it draws.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap drawn = pixmap(size, mode, state);
        return drawn.isNull() ? QSize() : drawn.size();
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon& icon() {
        if (!icon_) {
            icon_.emplace(path_);
        }
        return *icon_;
    }

    QString path_;
    std::optional<QIcon> icon_;
};

} // namespace

QIcon deferredIcon(const QString& path) {
    return QIcon(new DeferredIconEngine(path));
}

} // namespace platform
