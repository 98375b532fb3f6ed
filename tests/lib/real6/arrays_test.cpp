// The whole-array entry points: each value converted as its single form converts it, the
// first failure stopping the conversion there, and text written into a range never past it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "lib/real6/public_values.h"
#include "umova/real6.h"

namespace umova::public_test {

namespace {

using umova::Real6;
using umova::Status;

// Records of random bytes, some with a zero exponent byte, some at the extremes.
std::vector<std::uint8_t> RandomRecords(std::size_t count, std::uint64_t seed) {
  // The seed alone decides the records, so a failing index names the same six bytes on the next
  // run.
  std::mt19937_64 random(seed);
  std::vector<std::uint8_t> records(count * 6);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < 6; ++j) records[i * 6 + j] = static_cast<std::uint8_t>(random());
    // Byte 0 is the exponent. One record in six or so becomes a zero whose other bytes stay
    // random, sign bit included. Another sixth gets exponent 1 or 255, the two ends of the range.
    // A third gets 0x78 to 0x8B, magnitudes from 2^-9 to just under 2^11, which purely random
    // exponents would seldom give. The rest keep their random byte.
    switch (random() % 6) {
      case 0: records[i * 6] = 0; break;
      case 1: records[i * 6] = static_cast<std::uint8_t>(random() % 3 == 0 ? 1 : 255); break;
      case 2: records[i * 6] = static_cast<std::uint8_t>(0x78 + random() % 20); break;
      default: break;
    }
  }
  return records;
}

// The index counts records, not bytes: record 2 is bytes 12 to 17. Nothing checks it, so i must
// stay below records.size() / 6.
Real6 RecordAt(const std::vector<std::uint8_t>& records, std::size_t i) {
  umova::Real6Bytes bytes;
  std::memcpy(bytes.data(), records.data() + i * 6, 6);
  return Real6::FromBytes(bytes);
}

TEST(ArraysTest, RecordsToDoublesGivesEachValueExactly) {
  std::vector<std::uint8_t> records = RandomRecords(5000, 1);
  std::vector<double> values(5000);
  umova::RecordsToDoubles(records.data(), 5000, values.data());
  for (std::size_t i = 0; i < 5000; ++i) {
    double expected = umova::ToDouble(RecordAt(records, i));
    // Comparing the bytes is stricter than ==, which takes -0.0 and 0.0 as equal. The random zeros
    // often have their sign bit set, so a difference in the sign of a zero would show here.
    ASSERT_EQ(std::memcmp(&values[i], &expected, sizeof expected), 0) << Hex(RecordAt(records, i));
  }
}

TEST(ArraysTest, DoublesToRecordsStopsAtTheFirstFailure) {
  std::mt19937_64 random(2);
  std::vector<double> values;
  for (int i = 0; i < 3000; ++i) {
    std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // Random bits cover the whole range of double, far beyond a six-byte real. What could fail is
    // replaced by a power of two from 2^-150 to 2^119, so the whole array must convert. Those
    // below 2^-128 become zero, which is still Ok.
    if (std::isnan(d) || std::isinf(d) || std::fabs(d) > 1e38) {
      d = std::ldexp(1.0, static_cast<int>(random() % 270) - 150);
    }
    values.push_back(random() % 2 ? d : -d);
  }
  // The filler 0xEE makes a record that was never written stand out.
  std::vector<std::uint8_t> records(values.size() * 6, 0xEE);
  umova::ArrayResult all = umova::DoublesToRecords(values.data(), values.size(), records.data());
  ASSERT_EQ(all.status, Status::Ok);
  ASSERT_EQ(all.done, values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    umova::Real6Result single = umova::FromDouble(values[i]);
    ASSERT_EQ(Hex(RecordAt(records, i)), Hex(single.value)) << values[i];
  }

  // Each kind of failure, at a place of its own: nothing written there or behind it.
  const double failing[] = {std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), -1e39};
  // In step with failing above: infinity and a finite value that is too large both give Overflow,
  // and only the NaN is Invalid.
  const Status statuses[] = {Status::Invalid, Status::Overflow, Status::Overflow};
  for (int k = 0; k < 3; ++k) {
    std::vector<double> some(values.begin(), values.begin() + 10);
    // The bad value moves along with k, to index 4, 5 and 6, so done has to follow the place of
    // the failure and not some fixed count.
    some[static_cast<std::size_t>(4 + k)] = failing[k];
    std::vector<std::uint8_t> out(some.size() * 6, 0xEE);
    umova::ArrayResult r = umova::DoublesToRecords(some.data(), some.size(), out.data());
    EXPECT_EQ(r.done, static_cast<std::size_t>(4 + k));
    EXPECT_EQ(r.status, statuses[k]);
    // With the failure at index 4, bytes 24 to 59 must still be filler: neither the failing record
    // nor the good values after it are written.
    for (std::size_t i = r.done * 6; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << k;
    for (std::size_t i = 0; i < r.done; ++i) {
      ASSERT_EQ(Hex(RecordAt(out, i)), Hex(umova::FromDouble(some[i]).value));
    }
  }
}

TEST(ArraysTest, TextsToRecordsTakesWholeNumbersOnly) {
  const std::string_view texts[] = {"3.99", "-0.25", "1e3", "1E$A", ".", "12345.6789012345",
                                     "1.5x", "4e", "2e38"};
  std::vector<std::uint8_t> records(sizeof texts / sizeof texts[0] * 6, 0xEE);
  umova::ArrayResult r = umova::TextsToRecords(texts, 9, records.data());
  EXPECT_EQ(r.done, 6u);  // "1.5x" has a character behind the number
  EXPECT_EQ(r.status, Status::InvalidNumber);
  // The "." among these is a valid text and reads as zero, so it does not stop the conversion.
  for (std::size_t i = 0; i < r.done; ++i) {
    EXPECT_EQ(Hex(RecordAt(records, i)), Hex(umova::TextToReal(texts[i]).value)) << texts[i];
  }
  // Six records of six bytes were written, so byte 36 is the first of the failed seventh.
  for (std::size_t i = 36; i < records.size(); ++i) ASSERT_EQ(records[i], 0xEE);
  // Each remaining bad text is now put first, since the call above stopped before reaching it:
  // "4e" ends without exponent digits, and "2e38" is too large, which for text is InvalidNumber
  // and not Overflow. An empty array is Ok.
  EXPECT_EQ(umova::TextsToRecords(texts + 7, 1, records.data()).status, Status::InvalidNumber);
  EXPECT_EQ(umova::TextsToRecords(texts + 8, 1, records.data()).status, Status::InvalidNumber);
  EXPECT_EQ(umova::TextsToRecords(texts, 0, records.data()).status, Status::Ok);
}

// The fields in a row, as RealToText writes each.
std::string Fields(const std::vector<std::uint8_t>& records, std::size_t count, int width,
                   int decimals, char separator) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    // The separator follows the last field too, so n fields have n separators.
    text += umova::RealToText(RecordAt(records, i), width, decimals) + separator;
  }
  return text;
}

TEST(ArraysTest, RecordsToCharsWritesEachFieldAsRealToText) {
  std::vector<std::uint8_t> records = RandomRecords(4000, 3);
  struct Form {
    int width;
    int decimals;
    char separator;
  };
  // The forms mix scientific (-1) and fixed notation, fields longer than their width, wide
  // padding, a negative width that pads nothing, and a width above 32767, the longest padding
  // RealToText gives.
  for (Form f : {Form{17, -1, '\n'}, Form{0, 8, ' '}, Form{12, 8, ';'}, Form{8, -1, '\n'},
                 Form{60, 11, '\n'}, Form{-5, 0, ','}, Form{40000, -1, '\n'}}) {
    std::string expected = Fields(records, 4000, f.width, f.decimals, f.separator);
    // The room is larger than needed, so only ptr can tell where the text ends.
    std::vector<char> out(expected.size() + 100, '#');
    umova::RecordsToCharsResult r = umova::RecordsToChars(
        out.data(), out.data() + out.size(), records.data(), 4000, f.width, f.decimals,
        f.separator);
    ASSERT_EQ(r.done, 4000u) << f.width << " " << f.decimals;
    ASSERT_EQ(std::string(out.data(), r.ptr), expected) << f.width << " " << f.decimals;
  }
}

// A range of every length up to the whole: the fields that fit whole, and not a character past
// the range's end.
TEST(ArraysTest, RecordsToCharsStopsWhereTheRangeEnds) {
  std::vector<std::uint8_t> records = RandomRecords(12, 4);
  // With -1 each field is 17 characters and a separator, 18 in all. With 3 decimals a large value
  // outgrows the width, so field lengths differ.
  for (int decimals : {-1, 3}) {
    std::string expected = Fields(records, 12, 17, decimals, '\n');
    for (std::size_t length = 0; length <= expected.size(); ++length) {
      // The buffer goes 200 characters beyond the range handed over, so writing past the end lands
      // in '#' and can be seen.
      std::vector<char> out(length + 200, '#');
      umova::RecordsToCharsResult r = umova::RecordsToChars(
          out.data(), out.data() + length, records.data(), 12, 17, decimals, '\n');
      std::size_t whole = 0;
      std::size_t fit = 0;
      // The expected count is found apart from the call, by adding fields until the next would not
      // fit. For length 40 in the scientific form, two fields take 36 and a third would need 54,
      // so whole is 2 and fit is 36.
      while (whole < 12 && Fields(records, whole + 1, 17, decimals, '\n').size() <= length) {
        fit = Fields(records, ++whole, 17, decimals, '\n').size();
      }
      ASSERT_EQ(r.done, whole) << length;
      ASSERT_EQ(std::string(out.data(), r.ptr), expected.substr(0, fit)) << length;
      // The check begins at the range's end, not at ptr: characters between the last whole field
      // and that end are not looked at.
      for (std::size_t i = length; i < out.size(); ++i) ASSERT_EQ(out[i], '#') << length;
    }
  }
}

}  // namespace

}  // namespace umova::public_test
