#include "findinfiles/ByteScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

// The fast scans against the plain library on texts of every length around the 16-byte steps, with
// needles at every place, repeated bytes that start false candidates, and bytes above 0x7F.
TEST(ByteScan, AgreesWithThePlainLibrary)
{
    std::mt19937 random(7);
    const std::string alphabet = "ab\n\xC3\xA9";
    for (int round = 0; round < 3000; ++round)
    {
        const std::size_t size = random() % 80;
        std::string text;
        for (std::size_t i = 0; i < size; ++i)
            text.push_back(alphabet[random() % alphabet.size()]);
        const std::size_t needleSize = random() % 6;
        std::string needle;
        if (size > 0 && needleSize > 0 && random() % 2 == 0)
        {
            const std::size_t at = random() % size;
            needle = text.substr(at, needleSize); // one that is there
        }
        else
            for (std::size_t i = 0; i < needleSize; ++i)
                needle.push_back(alphabet[random() % alphabet.size()]);

        const auto expected = std::search(text.begin(), text.end(), needle.begin(), needle.end());
        const char* found = FindBytes(text.data(), text.size(), needle.data(), needle.size());
        const std::ptrdiff_t want = expected == text.end() && !needle.empty() ? -1 : expected - text.begin();
        EXPECT_EQ(found == nullptr ? -1 : found - text.data(), want) << text << " / " << needle;

        EXPECT_EQ(CountLineFeeds(text.data(), text.data() + text.size()),
                  static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
        EXPECT_EQ(IsAscii(text.data(), text.size()),
                  std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }));
    }
    // More line feeds than a byte counter holds between two sums.
    const std::string many(100000, '\n');
    EXPECT_EQ(CountLineFeeds(many.data(), many.data() + many.size()), many.size());
}
