// File names as the file system's bytes: read back exactly, shown readably.
#include "path_bytes.h"

#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

TEST(PathBytes, AnyBytesComeBackExactly) {
    const QByteArray names[] = {
        "plain/name.cva",
        "\xcf\xf0\xe8\xec\xe5\xf0.cva",                 // "Пример" in Windows-1251
        "\xd0\x9f\xd1\x80\xd0\xb8.cva",                 // "При" in UTF-8
        "mixed \xd0\x9f \xcf\xf0 \xf0\x9f\x92\x80.cva", // UTF-8, Windows-1251, U+1F480
        "\xc0\xaf overlong",                            // an overlong "/"
        "\xed\xa0\x80 encoded surrogate",
        "\xf4\x90\x80\x80 beyond U+10FFFF",
        "\xe2\x82 cut short",
        "\xff\xfe\x80",
        "line\nbreak\tand\x1b escape",
    };
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        EXPECT_EQ(PathBytes(PathFromBytes(name)), name);
    }
    // Valid UTF-8 reads as the text it is.
    EXPECT_EQ(PathFromBytes("\xd0\x9f\xd1\x80\xd0\xb8.cva"), u"При.cva");
    EXPECT_EQ(PathBytes(u"При.cva"), "\xd0\x9f\xd1\x80\xd0\xb8.cva");
}

TEST(PathBytes, NamesShowOnOneReadableLine) {
    const struct {
        QByteArray Name;
        QString Shown;
    } cases[] = {
        {"\xd0\x9f\xd1\x80\xd0\xb8.cva", u"При.cva"_qs},
        {"\xcf\xf0\xe8.cva", uR"(\xCF\xF0\xE8.cva)"_qs},
        {"a\nKurvix: done", uR"(a\nKurvix: done)"_qs},
        {"tab\tcr\r\x1b[31m\x7f", uR"(tab\tcr\r\x1B[31m\x7F)"_qs},
        {"back\\slash", uR"(back\\slash)"_qs},
        {"\xc2\x85next\xe2\x80\xa8line", uR"(\x85next\u2028line)"_qs},
        {"\xf0\x9f\x92\x80", u"\U0001F480"_qs},
        {"evil\xe2\x80\xaegpj.cva", uR"(evil\u202Egpj.cva)"_qs}, // shows as "evilavc.jpg"
    };
    for (const auto& c : cases) {
        const QString shown = ReadableName(PathFromBytes(c.Name));
        EXPECT_EQ(shown, c.Shown);
        EXPECT_FALSE(shown.contains(u'\n'));
    }
}

// A drop hands over a URI list: the name's bytes are percent-encoded in it.
TEST(PathBytes, ADroppedFileKeepsItsBytes) {
    QMimeData drop;
    drop.setData("text/uri-list", "file:///tmp/%CF%F0%E8.cva\r\n"
                                  "file://localhost/tmp/a%20b%D0%9F.cva\r\n"
                                  "file://elsewhere/tmp/x.cva\r\n"
                                  "https://example.org/x.cva\r\n");
    const QList<QUrl> urls = drop.urls();
    ASSERT_EQ(urls.size(), 4);
    EXPECT_EQ(PathBytes(LocalPathOfUrl(urls[0])), "/tmp/\xcf\xf0\xe8.cva");
    EXPECT_EQ(LocalPathOfUrl(urls[1]), u"/tmp/a bП.cva");
    EXPECT_EQ(LocalPathOfUrl(urls[2]), QString());
    EXPECT_EQ(LocalPathOfUrl(urls[3]), QString());
}

// The dialogs show a byte that is not text as U+FFFD: such a name may stand for another.
TEST(PathBytes, ADialogNameWithAReplacementCharacterIsNotTrusted) {
    EXPECT_TRUE(IsFaithfulDialogName(u"/home/u/При.cva"));
    EXPECT_FALSE(IsFaithfulDialogName(u"/home/u/\uFFFD\uFFFD.cva"));
}

} // namespace
} // namespace kurvix
