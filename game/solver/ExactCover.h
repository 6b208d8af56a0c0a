#pragma once
// Exact cover by Algorithm X over dancing links: items are the columns of a 0/1 matrix, options
// its rows; a solution is a set of options that holds every item exactly once.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

class ExactCover {
public:
    using Solution = std::vector<int>;  // option indices, ascending

    explicit ExactCover(int itemCount);
    /// One option per matrix row; every row must have the same length and hold only 0 and 1.
    static ExactCover FromMatrix(const std::vector<std::vector<int>>& matrix);

    /// Adds an option holding these items (distinct, 0 .. itemCount - 1); returns its index.
    /// An option with no items can never be part of a solution.
    int AddOption(const std::vector<int>& items);

    int ItemCount() const { return itemCount_; }
    int OptionCount() const { return optionCount_; }

    /// Calls `onSolution` for every solution until it returns false.
    void ForEachSolution(const std::function<bool(const Solution&)>& onSolution);
    std::optional<Solution> FirstSolution();
    /// The number of solutions, or `cap` when there are at least that many.
    std::int64_t CountSolutions(std::int64_t cap = std::numeric_limits<std::int64_t>::max());

    // A search in slices, for callers that must not hold up a frame. Only one search runs at a
    // time: the whole-search calls above must wait until a sliced one is exhausted or abandoned.
    enum class Progress { Searching, Found, Exhausted };
    void BeginSearch();
    /// Goes on until it has spent `budget` units of work: a unit per step (choosing or leaving
    /// an option) and per link it changes, which is what a step's time is made of. Found keeps
    /// the solution in LastFound(); the next Resume goes on to the one after it.
    Progress Resume(std::int64_t budget);
    const Solution& LastFound() const { return found_; }
    /// Work spent since the cover was made, in the units of Resume's budget.
    std::int64_t SearchWork() const { return searchSteps_ + linksChanged_; }
    /// Puts the matrix back as it was before BeginSearch.
    void AbandonSearch();

private:
    // Node 0 is the root, nodes 1 .. itemCount the item headers, the rest option entries.
    struct Node {
        int left, right, up, down, item, option;
    };

    void Cover(int item);
    void Uncover(int item);
    int ChooseItem() const;
    bool Search(Solution& chosen, const std::function<bool(const Solution&)>& onSolution);
    void Select(int row);
    void Unselect(int row);

    struct Frame {
        int item, row;
    };

    int itemCount_;
    int optionCount_ = 0;
    std::vector<Node> nodes_;
    std::vector<int> itemSize_;

    std::vector<Frame> stack_;
    bool searching_ = false;
    bool descending_ = true;
    Solution found_;
    std::int64_t searchSteps_ = 0;
    std::int64_t linksChanged_ = 0;
};
