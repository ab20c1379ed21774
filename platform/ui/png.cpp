#include "platform/ui/png_qt.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace platform::ui::detail {

namespace {

// The failure of every step, named by the file.
Error imageNotWritten(const std::string& path)
{
    return makeError(Error::Code::WriteFailed, "impossible d'écrire l'image " + path);
}

void appendBigEndian(QByteArray& out, std::uint32_t value)
{
    out.append(static_cast<char>(value >> 24));
    out.append(static_cast<char>(value >> 16));
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value));
}

void appendChunk(QByteArray& file, const char* type, const QByteArray& data)
{
    QByteArray typeAndData(type, 4);
    typeAndData.append(data);
    appendBigEndian(file, static_cast<std::uint32_t>(data.size()));
    file.append(typeAndData);
    // The CRC-32 that closes the chunk covers its type and its data.
    const auto* bytes = reinterpret_cast<const Bytef*>(typeAndData.constData());
    appendBigEndian(file, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(typeAndData.size()))));
}

// The image data as an IDAT chunk holds it: a zlib stream of the rows, each
// a filter byte (0, none) then red, green and blue of each pixel. The rows
// go through zlib one at a time, so that no copy of the whole image is made:
// touching megabytes of fresh memory costs more here than compressing them.
bool compressedRows(const QImage& image, QByteArray& out)
{
    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK) {
        return false;
    }
    const int width = image.width();
    std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(width));
    std::vector<unsigned char> buffer(1 << 16);
    bool sound = true;
    for (int y = 0; sound && y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        unsigned char* at = row.data();
        *at++ = 0;
        for (int x = 0; x < width; ++x) {
            *at++ = static_cast<unsigned char>(qRed(pixels[x]));
            *at++ = static_cast<unsigned char>(qGreen(pixels[x]));
            *at++ = static_cast<unsigned char>(qBlue(pixels[x]));
        }
        const bool last = y + 1 == image.height();
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        int result = Z_OK;
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(reinterpret_cast<const char*>(buffer.data()),
                       static_cast<qsizetype>(buffer.size() - stream.avail_out));
        } while (result == Z_OK && stream.avail_out == 0);
        sound = last ? result == Z_STREAM_END : result == Z_OK || result == Z_BUF_ERROR;
    }
    deflateEnd(&stream);
    return sound;
}

bool pngBytes(const QImage& image, QByteArray& file)
{
    QByteArray header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width()));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height()));
    header.append('\x08');  // 8 bits a sample
    header.append('\x02');  // RGB
    header.append(3, '\0'); // deflate, adaptive filtering, no interlace
    QByteArray compressed;
    if (!compressedRows(image, compressed)) {
        return false;
    }
    file = QByteArray("\x89PNG\r\n\x1A\n", 8);
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", compressed);
    appendChunk(file, "IEND", QByteArray());
    return true;
}

Status writeFile(const QByteArray& bytes, const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        return imageNotWritten(path);
    }
    return {};
}

} // namespace

Status writePng(const QImage& image, const std::string& path)
{
    if (image.isNull()) {
        return imageNotWritten(path);
    }
    if (image.hasAlphaChannel()) {
        if (!image.save(QString::fromStdString(path), "PNG")) {
            return imageNotWritten(path);
        }
        return {};
    }
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    if (!pngBytes(rgb, bytes)) {
        return imageNotWritten(path);
    }
    return writeFile(bytes, path);
}

} // namespace platform::ui::detail
