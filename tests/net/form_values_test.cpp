#include "net/form_values.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>
#include <optional>
#include <string>

#include <unistd.h>

namespace lumera {
namespace {

TEST(FormValues, NumbersTakeTheGeneralFormWithSevenOrFifteenDigits) {
    struct Case {
        FormValue value;
        const char* text;
    };
    const Case cases[] = {
        {12345678.0f, "1.234568E+07"},
        {0.00000015, "1.5E-07"},
        {0.0f, "0"},
        {48.85f, "48.85"},
        {2.35f, "2.35"},
        {-12.5f, "-12.5"},
        {1234567.0f, "1234567"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {0.1 + 0.2, "0.3"},
        {-30.0, "-30"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e100, "1E+100"},
        // Zero has no sign; a value that is not a finite number goes as 0, a change of nothing,
        // so that the service never adds infinity or NaN to a total.
        {-0.0f, "0"},
        {-0.0, "0"},
        {-1e-300, "-1E-300"},
        {std::numeric_limits<float>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {-std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::int32_t{-30}, "-30"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {std::int32_t{86400}, "86400"},
        {true, "True"},
        {false, "False"},
        {std::string("a b&c"), "a b&c"},
        {std::string(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatValue(c.value), c.text) << "case " << c.text;
    }
}

// A numpunct that writes numbers the way many European locales do.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Sets a German C locale, built in a temporary folder when the machine ships only C and POSIX.
// Returns the folder to remove afterwards (empty when none was made), or nullopt on failure.
std::optional<std::filesystem::path> SetGermanCLocale() {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
        return std::filesystem::path();
    }
    auto dir = std::filesystem::temp_directory_path() /
               ("lumera-net-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
        setenv("LOCPATH", dir.c_str(), 1);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
            return dir;
        }
        unsetenv("LOCPATH");
    }
    std::filesystem::remove_all(dir);
    return std::nullopt;
}

TEST(FormValues, NumbersUseADecimalPointInEveryLocale) {
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    auto germanC = SetGermanCLocale();
    EXPECT_EQ(wire::FormatFloat(1234.5f), "1234.5");
    EXPECT_EQ(wire::FormatFloat(12345678.0f), "1.234568E+07");
    EXPECT_EQ(wire::FormatDouble(-1500.25), "-1500.25");
    EXPECT_EQ(FormatInt(1234567), "1234567");
    std::setlocale(LC_ALL, "C");
    std::locale::global(previous);
    if (germanC && !germanC->empty()) {
        unsetenv("LOCPATH");
        std::filesystem::remove_all(*germanC);
    }
    if (!germanC) {
        GTEST_SKIP() << "no German C locale could be made; only the C++ locale was checked";
    }
}

TEST(FormValues, QueriesPercentEncodeEveryValueAndKeepTheirOrder) {
    EXPECT_EQ(EncodeQuery({{"attackerNickname", "Tom & Jerry=1"}, {"logID", ""}}),
              "attackerNickname=Tom%20%26%20Jerry%3D1&logID=");
    EXPECT_EQ(EncodeQuery({{"a", "AZaz09-._~"}, {"b", "?#+/%"}, {"c", "Z\xC3\xBCrich"}}),
              "a=AZaz09-._~&b=%3F%23%2B%2F%25&c=Z%C3%BCrich");
}

}  // namespace
}  // namespace lumera
