// The code page against glibc's iconv, an implementation made independently of
// the program's table.

#include "cp1251.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>

namespace kurvix {
namespace {

class Iconv {
public:
    // iconv_open takes the target encoding first and returns -1 as the handle when it lacks a
    // conversion, so Valid has to be checked before Convert is used.
    Iconv(const char* to, const char* from) : Handle(iconv_open(to, from)) {}
    ~Iconv() {
        if (Handle != iconv_t(-1)) iconv_close(Handle);
    }
    bool Valid() const { return Handle != iconv_t(-1); }

    // The converted bytes of one input, or nothing when iconv refuses it.
    std::optional<std::string> Convert(std::string in) {
        // A call with null arguments puts the converter back in its initial state, so that a
        // refused input cannot affect the next one.
        iconv(Handle, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* inPtr = in.data();
        char* outPtr = buffer;
        size_t inLeft = in.size(), outLeft = sizeof buffer;
        if (iconv(Handle, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) return std::nullopt;
        // iconv has moved outPtr past the last byte written, which makes it the end of the result.
        return std::string(buffer, outPtr);
    }

private:
    iconv_t Handle;
};

std::string Utf16(char16_t c) {
    // Low byte first, as UTF-16LE asks: U+0416 becomes the bytes 16 04.
    return std::string{char(c & 0xFF), char(c >> 8)};
}

TEST(Cp1251Test, EveryByteDecodesAsIconvAndEncodesBack) {
    Iconv decode("UTF-16LE", "CP1251");
    ASSERT_TRUE(decode.Valid());
    for (int b = 0; b < 256; ++b) {
        const char16_t c = Cp1251Character(static_cast<unsigned char>(b));
        if (b == 0x98) {
            // Undefined in the code page: kept as the C1 control of the same number.
            EXPECT_FALSE(decode.Convert(std::string(1, char(b))));
            EXPECT_EQ(c, u'\u0098');
        } else {
            EXPECT_EQ(decode.Convert(std::string(1, char(b))), Utf16(c)) << b;
        }
        EXPECT_EQ(Cp1251Byte(c), std::optional<unsigned char>(b)) << b;

        QByteArray back;
        ASSERT_TRUE(AppendCp1251(DecodeCp1251(QByteArray(1, char(b))), back)) << b;
        EXPECT_EQ(back, QByteArray(1, char(b)));
    }
}

TEST(Cp1251Test, EncodesExactlyTheCharactersIconvEncodes) {
    Iconv encode("CP1251", "UTF-16LE");
    ASSERT_TRUE(encode.Valid());
    int encodable = 0;
    // An int counter, because a char16_t would wrap from 0xFFFF to 0 and the loop would not end.
    for (int c = 0; c <= 0xFFFF; ++c) {
        const auto byte = Cp1251Byte(char16_t(c));
        if (c == 0x98) {
            EXPECT_EQ(byte, std::optional<unsigned char>(0x98));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Half of a surrogate pair is not a character, so it has no byte and iconv is not
            // asked.
            EXPECT_FALSE(byte) << c;
        } else {
            const auto expected = encode.Convert(Utf16(char16_t(c)));
            ASSERT_EQ(byte.has_value(), expected.has_value()) << c;
            if (byte) {
                EXPECT_EQ(std::string(1, char(*byte)), *expected) << c;
            }
        }
        encodable += byte.has_value();
    }
    // One character for each byte value, counting 0x98; together with the round trip above, no two
    // characters share a byte.
    EXPECT_EQ(encodable, 256);
}

TEST(Cp1251Test, TextsBothWays) {
    const QString text = QStringLiteral("Кривая №1, Ёё ґ € µ");
    QByteArray bytes = "x";
    ASSERT_TRUE(AppendCp1251(text, bytes));
    // The literal is split before the 1, as \xB91 would be read as one longer escape.
    EXPECT_EQ(bytes, QByteArray("x\xCA\xF0\xE8\xE2\xE0\xFF \xB9"
                                "1, \xA8\xB8 \xB4 \x88 \xB5"));
    EXPECT_EQ(DecodeCp1251(QByteArrayView(bytes).sliced(1)), text);
    EXPECT_TRUE(IsCp1251Text(text));

    // A text with a character the code page lacks leaves the output as it was.
    for (const QString& lacking :
         {QStringLiteral("м²"), QStringLiteral("λ"), QStringLiteral("a😀")}) {
        // In "a😀" the first letter can be encoded, so an unchanged output shows that no part of a
        // refused text stays behind.
        QByteArray out = "keep";
        EXPECT_FALSE(AppendCp1251(lacking, out)) << lacking.toStdString();
        EXPECT_EQ(out, "keep");
        EXPECT_FALSE(IsCp1251Text(lacking));
    }
}

} // namespace
} // namespace kurvix
