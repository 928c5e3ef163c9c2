/*
 * Picks, removes and shuffles list elements at random, and finds the element with the smallest or
 * largest key. Random draws take an index from a range whose upper bound is exclusive, so the list
 * size can be passed directly. The picks and folds throw on an empty list before touching an
 * element, while Shuffle leaves one unchanged.
 */
#pragma once

#include "engine/core/Random.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace PlimsettGame::Utilities::Extensions {

// Random picks and folds over lists. Every draw comes from the engine's global generator.
class ListExtensions {
public:
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        // Position i swaps with a position from i to the end, itself included, which gives a
        // uniform shuffle when the draws are uniform. The last position has nothing left to swap
        // with, so lists of zero or one element draw no numbers.
        for (int i = 0; i < count - 1; ++i) {
            const int j = engine::Random::Range(i, count);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

    template <typename T>
    static T RemoveRandomElement(std::vector<T>& list) {
        if (list.empty()) {
            throw std::out_of_range("Cannot remove a random element from an empty list");
        }
        const int index = engine::Random::Range(0, static_cast<int>(list.size()));
        // Copied out before the erase, which destroys or overwrites this slot. Erasing shifts the
        // later elements down, so the rest keep their order at a linear cost.
        T element = list[static_cast<size_t>(index)];
        list.erase(list.begin() + index);
        return element;
    }

    template <typename T>
    static T RandomElement(const std::vector<T>& list) {
        if (list.empty()) {
            throw std::out_of_range("Cannot get a random element from an empty list");
        }
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    template <typename T>
    static T RandomElement(const std::vector<T>& list, const std::vector<T>& excludedElements) {
        if (list.empty()) {
            throw std::out_of_range("Cannot get a random element from an empty list");
        }
        // If the exclusions remove everything, the filtered list is empty and the one-list
        // overload throws.
        return RandomElement(CollectAllowedElements(list, excludedElements));
    }

    template <typename T>
    static std::vector<T> CollectAllowedElements(const std::vector<T>& list,
                                                 const std::vector<T>& excludedElements) {
        if (list.empty()) {
            throw std::out_of_range("Cannot collect from an empty list");
        }
        std::vector<T> allowed;
        allowed.reserve(list.size());
        for (const T& element : list) {
            // Compares with ==, so one excluded value drops all its duplicates. Duplicates that
            // are allowed stay and keep their extra weight in a random pick.
            if (std::find(excludedElements.begin(), excludedElements.end(), element) ==
                excludedElements.end()) {
                allowed.push_back(element);
            }
        }
        return allowed;
    }

    // The earliest element with the smallest key; evaluate runs once per element.
    template <typename T, typename Evaluate>
    static T MinElement(const std::vector<T>& en, Evaluate evaluate) {
        return Fold(en, evaluate, [](const auto& candidate, const auto& best) { return candidate < best; });
    }

    template <typename T, typename Evaluate>
    static T MaxElement(const std::vector<T>& en, Evaluate evaluate) {
        // Swapping the operands means keys need just operator<. The test is still strict, so ties
        // go to the earliest element: keys 2, 5, 5 pick index 1.
        return Fold(en, evaluate, [](const auto& candidate, const auto& best) { return best < candidate; });
    }

private:
    template <typename T, typename Evaluate, typename Better>
    static T Fold(const std::vector<T>& en, Evaluate evaluate, Better better) {
        if (en.empty()) {
            throw std::logic_error("Sequence contains no elements");
        }
        // The first key is the starting best, so the loop begins at 1 and no artificial minimum or
        // maximum is needed.
        auto bestKey = evaluate(en.front());
        size_t bestIndex = 0;
        for (size_t i = 1; i < en.size(); ++i) {
            auto key = evaluate(en[i]);
            if (better(key, bestKey)) {
                bestKey = std::move(key);
                bestIndex = i;
            }
        }
        return en[bestIndex];
    }
};

} // namespace PlimsettGame::Utilities::Extensions
