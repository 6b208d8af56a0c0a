/*
 * Finds the solutions by unlinking nodes from circular lists and putting them back in reverse. An
 * entry sits in two rings, its option's row (left, right) and its item's column (up, down); the
 * links are indices into nodes_, so they survive the vector's growth. Search walks the choices by
 * recursion, while BeginSearch and Resume walk the same tree in slices with stack_. Both change
 * the one shared matrix, so each Cover must be undone, last first, before another search starts.
 */
#include "game/solver/ExactCover.h"

#include <algorithm>
#include <stdexcept>
#include <string>

ExactCover::ExactCover(int itemCount) : itemCount_(itemCount) {
    if (itemCount < 0) {
        throw std::invalid_argument("an exact cover needs a non-negative item count");
    }
    nodes_.resize(static_cast<std::size_t>(itemCount) + 1);
    itemSize_.assign(nodes_.size(), 0);
    // The headers form a ring through the root: with 3 items it runs 0, 1, 2, 3 and back to 0. The
    // loop leaves -1 and 4 at its ends, which the two lines after it close. With no items the root
    // points to itself, which the searches take as a complete solution.
    for (int i = 0; i <= itemCount; ++i) {
        nodes_[i] = Node{i - 1, i + 1, i, i, i, -1};
    }
    nodes_[0].left = itemCount;
    nodes_[itemCount].right = 0;
}

ExactCover ExactCover::FromMatrix(const std::vector<std::vector<int>>& matrix) {
    int width = matrix.empty() ? 0 : static_cast<int>(matrix[0].size());
    ExactCover cover(width);
    for (std::size_t r = 0; r < matrix.size(); ++r) {
        if (static_cast<int>(matrix[r].size()) != width) {
            throw std::invalid_argument("matrix row " + std::to_string(r) + " has " +
                                        std::to_string(matrix[r].size()) + " entries, not " +
                                        std::to_string(width));
        }
        std::vector<int> items;
        for (int c = 0; c < width; ++c) {
            int entry = matrix[r][static_cast<std::size_t>(c)];
            if (entry != 0 && entry != 1) {
                throw std::invalid_argument("matrix entries must be 0 or 1");
            }
            if (entry == 1) {
                items.push_back(c);
            }
        }
        cover.AddOption(items);
    }
    return cover;
}

// Both checks come before the first change, so a refused option leaves the matrix as it was.
int ExactCover::AddOption(const std::vector<int>& items) {
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        throw std::invalid_argument("an option holds an item twice");
    }
    if (!sorted.empty() && (sorted.front() < 0 || sorted.back() >= itemCount_)) {
        throw std::out_of_range("an option holds an item outside 0 .. item count - 1");
    }
    int option = optionCount_++;
    int first = static_cast<int>(nodes_.size());
    // Each entry goes to the bottom of its item's column and the end of its row. With 3 items, a
    // first option {0, 2} makes node 4 under header 1 and node 5 under header 3, each the other's
    // left and right.
    for (std::size_t k = 0; k < items.size(); ++k) {
        int header = items[k] + 1;
        int self = static_cast<int>(nodes_.size());
        int previous = k == 0 ? self : self - 1;
        nodes_.push_back(Node{previous, first, nodes_[header].up, header, header, option});
        // The header's up still names the old bottom entry here, so this must come before it moves
        // to self.
        nodes_[nodes_[header].up].down = self;
        nodes_[header].up = self;
        nodes_[previous].right = self;
        nodes_[first].left = self;
        ++itemSize_[header];
    }
    return option;
}

// Takes the header out of its ring and the options in its column out of all their other columns.
// The item's own column stays linked, so a search can still walk it, and removed nodes keep their
// links for Uncover.
void ExactCover::Cover(int item) {
    nodes_[nodes_[item].right].left = nodes_[item].left;
    nodes_[nodes_[item].left].right = nodes_[item].right;
    for (int r = nodes_[item].down; r != item; r = nodes_[r].down) {
        for (int j = nodes_[r].right; j != r; j = nodes_[j].right) {
            nodes_[nodes_[j].down].up = nodes_[j].up;
            nodes_[nodes_[j].up].down = nodes_[j].down;
            --itemSize_[nodes_[j].item];
            ++linksChanged_;
        }
    }
}

// Walks up and left where Cover went down and right; the links fit again only in that exact
// reverse order.
void ExactCover::Uncover(int item) {
    for (int r = nodes_[item].up; r != item; r = nodes_[r].up) {
        for (int j = nodes_[r].left; j != r; j = nodes_[j].left) {
            ++itemSize_[nodes_[j].item];
            nodes_[nodes_[j].down].up = j;
            nodes_[nodes_[j].up].down = j;
            ++linksChanged_;
        }
    }
    nodes_[nodes_[item].right].left = item;
    nodes_[nodes_[item].left].right = item;
}

// The item with the fewest options left: failures show up early and branches stay narrow.
int ExactCover::ChooseItem() const {
    // Needs at least one uncovered item. Of equals the leftmost wins, so sizes 3, 1, 1 give the
    // second.
    int best = nodes_[0].right;
    for (int i = nodes_[best].right; i != 0; i = nodes_[i].right) {
        if (itemSize_[i] < itemSize_[best]) {
            best = i;
        }
    }
    return best;
}

bool ExactCover::Search(Solution& chosen, const std::function<bool(const Solution&)>& onSolution) {
    if (nodes_[0].right == 0) {
        Solution sorted = chosen;
        std::sort(sorted.begin(), sorted.end());
        return onSolution(sorted);
    }
    int item = ChooseItem();
    // A dead end, not a stop: true tells the caller to try its next option.
    if (itemSize_[item] == 0) {
        return true;
    }
    bool goOn = true;
    Cover(item);
    for (int r = nodes_[item].down; r != item && goOn; r = nodes_[r].down) {
        chosen.push_back(nodes_[r].option);
        for (int j = nodes_[r].right; j != r; j = nodes_[j].right) {
            Cover(nodes_[j].item);
        }
        goOn = Search(chosen, onSolution);
        // Runs even when goOn is false, so a search cut short still restores the matrix.
        for (int j = nodes_[r].left; j != r; j = nodes_[j].left) {
            Uncover(nodes_[j].item);
        }
        chosen.pop_back();
    }
    Uncover(item);
    return goOn;
}

void ExactCover::ForEachSolution(const std::function<bool(const Solution&)>& onSolution) {
    Solution chosen;
    Search(chosen, onSolution);
}

std::optional<ExactCover::Solution> ExactCover::FirstSolution() {
    std::optional<Solution> first;
    ForEachSolution([&first](const Solution& solution) {
        first = solution;
        return false;
    });
    return first;
}

std::int64_t ExactCover::CountSolutions(std::int64_t cap) {
    std::int64_t count = 0;
    // Without this, a cap of 0 would still count one solution before stopping.
    if (cap <= 0) {
        return 0;
    }
    ForEachSolution([&count, cap](const Solution&) { return ++count < cap; });
    return count;
}

// Sliced search -----------------------------------------------------------------------------
// The recursion of Search kept on an explicit stack: each frame is an item covered and the
// option chosen for it, so the search can stop after any step and go on in a later frame.

void ExactCover::Select(int row) {
    for (int j = nodes_[row].right; j != row; j = nodes_[j].right) {
        Cover(nodes_[j].item);
    }
}

void ExactCover::Unselect(int row) {
    for (int j = nodes_[row].left; j != row; j = nodes_[j].left) {
        Uncover(nodes_[j].item);
    }
}

void ExactCover::BeginSearch() {
    AbandonSearch();
    searching_ = true;
    descending_ = true;
}

void ExactCover::AbandonSearch() {
    while (!stack_.empty()) {
        Unselect(stack_.back().row);
        Uncover(stack_.back().item);
        stack_.pop_back();
    }
    searching_ = false;
}

// The budget is tested only between steps, so the last step may overspend it.
ExactCover::Progress ExactCover::Resume(std::int64_t budget) {
    const std::int64_t limit = SearchWork() + budget;
    while (searching_ && SearchWork() < limit) {
        ++searchSteps_;
        if (descending_) {
            if (nodes_[0].right == 0) {
                found_.clear();
                for (const Frame& frame : stack_) {
                    found_.push_back(nodes_[frame.row].option);
                }
                std::sort(found_.begin(), found_.end());
                // Makes the next call back out of the last choice instead of reporting this
                // solution again.
                descending_ = false;
                return Progress::Found;
            }
            const int item = ChooseItem();
            if (itemSize_[item] == 0) {
                descending_ = false;
                continue;
            }
            Cover(item);
            stack_.push_back(Frame{item, nodes_[item].down});
            Select(stack_.back().row);
            continue;
        }
        if (stack_.empty()) {
            searching_ = false;
            break;
        }
        Frame& frame = stack_.back();
        Unselect(frame.row);
        frame.row = nodes_[frame.row].down;
        // The column is a ring, so reaching the header means the item has no option left;
        // descending_ stays false and the next step backs out of the frame below.
        if (frame.row != frame.item) {
            Select(frame.row);
            descending_ = true;
        } else {
            Uncover(frame.item);
            stack_.pop_back();
        }
    }
    return searching_ ? Progress::Searching : Progress::Exhausted;
}
