// A build step: the program's icon (resources/art/app.xpm, 32 x 32) as the
// PNG files of the desktop's icon theme, <folder>/<n>x<n>/apps/pelmoran.png,
// scaled up by whole factors with each pixel kept sharp.
#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <icon.xpm> <folder>\n", argv[0]);
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]));
  if (icon.isNull()) {
    std::fprintf(stderr, "%s: cannot be read as a picture\n", argv[1]);
    return 1;
  }
  for (int factor : {1, 2, 4, 8}) {
    const QSize size = icon.size() * factor;
    const QString folder = QString("%1/%2x%3/apps")
                               .arg(QString::fromLocal8Bit(argv[2]))
                               .arg(size.width())
                               .arg(size.height());
    const QString file = folder + "/pelmoran.png";
    if (!QDir().mkpath(folder) ||
        !icon.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(file, "PNG")) {
      std::fprintf(stderr, "%s: cannot be written\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
