/*
 * Saves the pages of a report to one file and reads them back, refusing contents that do not match
 * what was written. Saving encodes the pages first, because the header needs the length of that
 * block and the digest needs its bytes. Loading goes the other way: magic, version, length and
 * digest are checked before a page is decoded. body() and pagesOf() must keep the same order and
 * types of fields.
 */
#include "platform/report/document.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/savefile.h"

// The file: the 8 bytes "BLRDOC\r\n", the format version (32-bit), the length of the body
// (64-bit), the body, and the SHA-256 digest of the body. The body is a Qt data stream (Qt 6.0
// form): the page count, then for each page its size and item count and each item's fields.
namespace report {
namespace {

const QByteArray kMagic = QByteArrayLiteral("BLRDOC\r\n");
constexpr quint32 kVersion = 1;
// Set on the writing and reading streams alike, so that the encoding of Qt types does not depend
// on the Qt version in use.
constexpr QDataStream::Version kStream = QDataStream::Qt_6_0;
constexpr int kDigestSize = 32;

QByteArray body(const Pages& pages) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(kStream);
    s << quint32(pages.size());
    for (const Page& p : pages) {
        s << p.size << quint32(p.items.size());
        for (const PageItem& i : p.items) {
            s << qint32(i.kind) << i.control << i.rect << i.line << i.text;
            s << i.font.name << i.font.size << i.font.bold << i.font.italic << i.font.underline;
            // The flag tells pagesOf() whether a picture follows; a null picture takes no further
            // bytes.
            s << i.color << i.fill << i.weight << i.dashed << !i.picture.isNull();
            if (!i.picture.isNull()) s << i.picture;
        }
    }
    return out;
}

Failure damaged(const QString& file) {
    return Failure(err::InvalidFileFormat,
                   "Not a report document, or a damaged one: " + QFileInfo(file).fileName());
}

Pages pagesOf(const QByteArray& data, const QString& file) {
    QDataStream s(data);
    s.setVersion(kStream);
    quint32 pageCount = 0;
    s >> pageCount;
    Pages pages;
    // A failed read ends both loops, so a count larger than the data holds does not keep them
    // running.
    for (quint32 n = 0; n < pageCount && s.status() == QDataStream::Ok; ++n) {
        Page p;
        quint32 itemCount = 0;
        s >> p.size >> itemCount;
        for (quint32 k = 0; k < itemCount && s.status() == QDataStream::Ok; ++k) {
            PageItem i;
            qint32 kind = 0;
            bool hasPicture = false;
            s >> kind >> i.control >> i.rect >> i.line >> i.text;
            s >> i.font.name >> i.font.size >> i.font.bold >> i.font.italic >> i.font.underline;
            s >> i.color >> i.fill >> i.weight >> i.dashed >> hasPicture;
            if (hasPicture) s >> i.picture;
            // Checked before the cast, so that no value outside the enumeration reaches a
            // PageItem.
            if (kind < PageItem::Text || kind > PageItem::Picture) throw damaged(file);
            i.kind = PageItem::Kind(kind);
            p.items.append(std::move(i));
        }
        pages.append(std::move(p));
    }
    // Left-over bytes count as damage too, since the counts then disagree with the data.
    if (s.status() != QDataStream::Ok || !s.atEnd()) throw damaged(file);
    return pages;
}

}  // namespace

void saveDocument(const Pages& pages, const QString& file) {
    const QByteArray data = body(pages);
    QByteArray head;
    QDataStream h(&head, QIODevice::WriteOnly);
    h.setVersion(kStream);
    h << kVersion << quint64(data.size());
    SaveFile f(file);
    if (f.open()) {
        f.write(kMagic + head);
        f.write(data);
        f.write(QCryptographicHash::hash(data, QCryptographicHash::Sha256));
        if (f.finish()) return;
    }
    throw Failure(err::PathFileAccessError, "Cannot write " + file + ": " + f.reason());
}

Pages loadDocument(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) throw Failure(err::FileNotFound, "File not found: " + file);
    QFile f(file);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        throw Failure(err::PathFileAccessError, "Cannot read " + file + ": " + f.errorString());
    const QByteArray all = f.readAll();
    if (!all.startsWith(kMagic)) throw damaged(file);
    // Four bytes of version and eight of length make the 12.
    QDataStream h(all.mid(kMagic.size(), 12));
    h.setVersion(kStream);
    quint32 version = 0;
    quint64 length = 0;
    h >> version >> length;
    const qsizetype start = kMagic.size() + 12;
    // The size test comes first: with a shorter file the subtraction below would go negative and
    // turn into a huge unsigned number. The body starts at byte 20, so a file of fewer than 52
    // bytes is refused here.
    if (all.size() < start + kDigestSize || h.status() != QDataStream::Ok || version != kVersion ||
        length != quint64(all.size() - start - kDigestSize))
        throw damaged(file);
    const QByteArray data = all.mid(start, qsizetype(length));
    if (QCryptographicHash::hash(data, QCryptographicHash::Sha256) != all.right(kDigestSize))
        throw damaged(file);
    return pagesOf(data, file);
}

}  // namespace report
