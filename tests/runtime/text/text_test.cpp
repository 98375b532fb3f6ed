/*
 * Pins down the behaviour of the length-counted Text values: building, storing, slicing, joining,
 * searching, comparing, inserting and deleting. Inputs come from TextOf or Make, and Str turns a
 * result back into a std::string for comparison. Positions count from 1, and the tables
 * concentrate on values outside the valid range, where the functions clamp or cut instead of
 * failing.
 */
#include "runtime/text/text.h"

#include <gtest/gtest.h>

#include <string>

namespace umova::text::test {

namespace {

// Takes the size from `length` and looks for no terminator, so stale characters behind a shortened
// text do not show up.
std::string Str(const Text& text) {
  return std::string(reinterpret_cast<const char*>(text.chars), text.length);
}

Text Make(const std::string& s) {
  return TextFromBytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

TEST(TextTest, LiteralAndBytesBuildTexts) {
  constexpr Text text = TextOf("vvedit x");
  EXPECT_EQ(Str(text), "vvedit x");
  EXPECT_EQ(TextOf("").length, 0);
  EXPECT_EQ(Make(std::string(300, 'a')).length, 255);  // cut to the capacity
}

TEST(TextTest, StoreTextKeepsWhatTheCapacityHolds) {
  Text variable = Make("old contents");
  StoreText(TextOf("Ymova"), variable, 255);
  EXPECT_EQ(Str(variable), "Ymova");
  // The third argument is the capacity of the destination: 4 keeps "vuko", and 0 below leaves an
  // empty text.
  StoreText(TextOf("vukonyjetcja"), variable, 4);
  EXPECT_EQ(Str(variable), "vuko");
  StoreText(TextOf("abc"), variable, 0);
  EXPECT_EQ(variable.length, 0);
}

TEST(TextTest, PartClampsPositionAndCount) {
  struct Case {
    int position, count;
    const char* expected;
  } cases[] = {
      {1, 3, "abc"}, {2, 2, "bc"},   {5, 1, "e"},  {5, 9, "e"},   {6, 1, ""},   {300, 1, ""},
      {0, 2, "ab"},  {-7, 2, "ab"},  {2, 0, ""},   {2, -5, ""},   {1, 255, "abcde"},
  };
  // A position below 1 counts as 1 without shortening the count, so (0, 2) gives "ab" and not "a".
  // A position behind the end or a count below 1 gives an empty text.
  for (const Case& c : cases) {
    EXPECT_EQ(Str(TextPart(TextOf("abcde"), c.position, c.count)), c.expected)
        << "TextPart(\"abcde\", " << c.position << ", " << c.count << ")";
  }
}

TEST(TextTest, JoinCutsAt255) {
  EXPECT_EQ(Str(JoinTexts(TextOf("q="), TextOf("0.5"))), "q=0.5");
  // 200 bytes of the first text leave room for 55 of the second.
  Text joined = JoinTexts(Make(std::string(200, 'a')), Make(std::string(100, 'b')));
  EXPECT_EQ(Str(joined), std::string(200, 'a') + std::string(55, 'b'));
}

TEST(TextTest, PositionFindsTheFirstOccurrence) {
  // The result counts from 1, which leaves 0 free to mean "not found"; an empty pattern is also
  // reported as 0.
  EXPECT_EQ(TextPosition(TextOf("ab"), TextOf("xxabab")), 3);
  EXPECT_EQ(TextPosition(TextOf("ab"), TextOf("ab")), 1);
  EXPECT_EQ(TextPosition(TextOf("abc"), TextOf("ab")), 0);  // longer than the text
  EXPECT_EQ(TextPosition(TextOf("ba"), TextOf("abab")), 2);
  EXPECT_EQ(TextPosition(TextOf("zz"), TextOf("abab")), 0);
  EXPECT_EQ(TextPosition(TextOf(""), TextOf("abab")), 0);
}

TEST(TextTest, CompareOrdersBytesWithoutSignAndPrefixesFirst) {
  EXPECT_EQ(CompareTexts(TextOf("abc"), TextOf("abc")), 0);
  EXPECT_LT(CompareTexts(TextOf("ab"), TextOf("abc")), 0);
  EXPECT_GT(CompareTexts(TextOf("abd"), TextOf("abc")), 0);
  // With signed characters 0x80 would be -128 and sort before 'z' (122); as an unsigned byte it is
  // 128 and sorts after it.
  EXPECT_LT(CompareTexts(TextOf("z"), TextOfChar(0x80)), 0);
  EXPECT_LT(CompareTexts(TextOf(""), TextOf("a")), 0);
  EXPECT_TRUE(TextOf("Ymova") == Make("Ymova"));
  EXPECT_FALSE(TextOf("Ymova") == TextOf("Ymov"));
}

TEST(TextTest, CharacterTexts) {
  EXPECT_EQ(Str(TextOfChar(' ')), " ");
  EXPECT_EQ(Str(TextOfChars('-', 4)), "----");
  EXPECT_EQ(TextOfChars('-', -1).length, 0);
  // The count has to be clamped before it is narrowed to a byte: 1000 modulo 256 would give 232,
  // not 255.
  EXPECT_EQ(TextOfChars('-', 1000).length, 255);
}

TEST(TextTest, InsertPlacesBeforeThePositionAndCuts) {
  struct Case {
    int position;
    const char* expected;
  } cases[] = {{1, "XYabc"}, {2, "aXYbc"}, {4, "abcXY"}, {9, "abcXY"}, {0, "XYabc"}, {-3, "XYabc"}};
  for (const Case& c : cases) {
    Text target = TextOf("abc");
    InsertText(TextOf("XY"), target, c.position);
    EXPECT_EQ(Str(target), c.expected) << "InsertText(\"XY\", \"abc\", " << c.position << ")";
  }
  // The target is already full at 255 bytes. Two more make 257, so the last two, an 'a' and the
  // 'z', fall off: 1 + 2 + 252 = 255.
  Text full = Make(std::string(254, 'a') + "z");
  InsertText(TextOf("XY"), full, 2);
  EXPECT_EQ(Str(full), "aXY" + std::string(252, 'a'));  // the tail is cut at 255
  // Source and target are the same object, so the insertion must not read bytes it has already
  // moved or overwritten: "ab" placed before the 'b' gives "a" + "ab" + "b".
  Text self = TextOf("ab");
  InsertText(self, self, 2);
  EXPECT_EQ(Str(self), "aabb");
}

TEST(TextTest, DeleteClampsTheCount) {
  struct Case {
    int position, count;
    const char* expected;
  } cases[] = {{2, 2, "ade"},   {1, 5, ""},    {4, 9, "abc"}, {6, 1, "abcde"}, {5, 1, "abcd"},
               {2, 0, "abcde"}, {2, -1, "abcde"}, {0, 2, "cde"}, {300, 2, "abcde"}};
  // A count that runs past the end removes just what is there: (4, 9) deletes "de". As with
  // TextPart, position 0 acts as 1, so (0, 2) deletes "ab"; a position behind the end deletes
  // nothing.
  for (const Case& c : cases) {
    Text target = TextOf("abcde");
    DeleteText(target, c.position, c.count);
    EXPECT_EQ(Str(target), c.expected)
        << "DeleteText(\"abcde\", " << c.position << ", " << c.count << ")";
  }
}

}  // namespace

}  // namespace umova::text::test
