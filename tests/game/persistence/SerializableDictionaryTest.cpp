/*
 * Checks that SerializableDictionary keeps its pairs in insertion order and carries them through
 * two parallel lists, keys and values. OnBeforeSerialize fills the lists from the pairs and
 * OnAfterDeserialize rebuilds the pairs from the lists, so each must run at its own side of
 * storing.
 */
#include "game/persistence/SerializableDictionary.h"

#include <gmock/gmock.h>

#include <string>

using testing::ElementsAre;
using Dictionary = SerializableDictionary<std::string, int>;

TEST(SerializableDictionary, StoresItsPairsInInsertionOrderAlsoAfterARemoval)
{
    Dictionary dictionary;
    dictionary.Set("c", 3);
    dictionary.Set("a", 1);
    dictionary.Set("b", 2);
    EXPECT_TRUE(dictionary.Remove("a"));
    EXPECT_FALSE(dictionary.Remove("a"));
    dictionary.Set("d", 4);
    // Setting a key that exists changes its value but not its place, so "c" stays first with 30.
    dictionary.Set("c", 30);

    dictionary.OnBeforeSerialize();
    EXPECT_THAT(dictionary.keys, ElementsAre("c", "b", "d"));
    EXPECT_THAT(dictionary.values, ElementsAre(30, 2, 4));
    // "b" and "d" were placed behind the removed "a", so these lookups would fail if a removal
    // left old positions in use.
    EXPECT_EQ(*dictionary.Find("b"), 2);
    EXPECT_EQ(*dictionary.Find("d"), 4);
}

TEST(SerializableDictionary, AReadRefillsTheMapFromTheLists)
{
    Dictionary dictionary;
    dictionary.Set("old", 9);
    dictionary.keys = {"x", "y"};
    dictionary.values = {1, 2};
    dictionary.OnAfterDeserialize();
    EXPECT_FALSE(dictionary.ContainsKey("old"));
    EXPECT_EQ(dictionary.Count(), 2u);
    EXPECT_EQ(*dictionary.Find("y"), 2);
}

TEST(SerializableDictionary, AddRefusesAKeyItHasAndTheIndexCreatesAtZero)
{
    Dictionary dictionary;
    EXPECT_TRUE(dictionary.Add("k", 1));
    EXPECT_FALSE(dictionary.Add("k", 2));
    EXPECT_EQ(*dictionary.Find("k"), 1);
    dictionary["n"] += 5;
    EXPECT_EQ(*dictionary.Find("n"), 5);
    EXPECT_EQ(dictionary.Find("none"), nullptr);
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0u);
}
