// The checks of what masked phone, date and e-mail edits hold, one table each.
#include <gtest/gtest.h>

#include "core/company/company_definition.h"
#include "declaration/pages/field_validators.h"

using namespace zel;

namespace {

struct TextCase {
    const char *text;
    bool expected;
};

TEST(FieldValidators, PhoneNumber) {
    const TextCase cases[] = {
        {"  -      ", true},   // the empty mask
        {"", true},
        {"01-234567", true},
        {"86-234567", true},
        {"01-23456 ", true},   // 8 characters once trimmed
        {"01-2345  ", false},  // 7
        {"02-234567", false},  // no such prefix
        {"10-234567", false},
        {" 1-234567", false},  // prefix " 1"
        {"  -     1", false},  // not the empty mask, too short
        {"01234567", true},    // no hyphen: only length and prefix matter
    };
    for (const TextCase &c : cases) EXPECT_EQ(IsValidPhoneNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(FieldValidators, PhoneTextsToExport) {
    EXPECT_EQ(PhoneTextOrEmpty(kEmptyPhoneText), "");
    EXPECT_EQ(PhoneDigitsOrEmpty(kEmptyPhoneText), "");
    EXPECT_EQ(PhoneTextOrEmpty("03-123456"), "03-123456");
    EXPECT_EQ(PhoneDigitsOrEmpty("03-123456"), "03123456");
    // Blanks stay; only the hyphens go.
    EXPECT_EQ(PhoneDigitsOrEmpty("03-12345 "), "0312345 ");
    EXPECT_EQ(PhoneTextOrEmpty("  -     1"), "  -     1");
    EXPECT_EQ(PhoneDigitsOrEmpty("  -     1"), "       1");
}

TEST(FieldValidators, InvalidDate) {
    const TextCase cases[] = {
        {"31/12/2023", false},
        {"31/12/1900", false},
        {"32/13/2080", false},  // the bounds are texts, inclusive
        {"00/00/2000", false},
        {"01/01/1899", true},
        {"01/01/2081", true},
        {"  /  /    ", false},  // the empty mask
        {"01/01/20 5", false},  // "20 5" lies between "1900" and "2080"
        {"01/ab/2000", true},
        {"33/01/2000", true},
        {"01/14/2000", true},
        {"01/01/20/0", true},   // a "/" in the year
        {"", true},
        {"/  /", false},        // the mask without its blanks
    };
    for (const TextCase &c : cases) EXPECT_EQ(IsInvalidDate(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(FieldValidators, InvalidEmail) {
    const TextCase cases[] = {
        {"", true},
        {"name.example.com", true},
        {"@example.com", true},
        {"name@", true},
        {"a@b@example.com", true},
        {"name@x", true},
        {"name@example", true},
        {"name@.example", true},
        {"name@example.", true},
        {"name@example.com.", false},  // only the first "." is looked at
        {"a@b.c", false},
        {"info@شركة.لبنان", false},
    };
    for (const TextCase &c : cases) EXPECT_EQ(IsInvalidEmail(QString::fromUtf8(c.text)), c.expected) << c.text;
}

}  // namespace
