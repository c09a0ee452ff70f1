#pragma once
// TZelObjList: an ordered list that owns its objects. The item type is a base class; an object of a
// derived class, or one already in the list, is appended all the same.

#include <QString>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zel {

// An index outside the list, or an object that is not in it.
class ListIndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

template <class T>
class TZelObjList {
public:
    TZelObjList() = default;
    TZelObjList(const TZelObjList &) = delete;
    TZelObjList &operator=(const TZelObjList &) = delete;
    ~TZelObjList() { Clear(); }

    // Frees every object, first to last. An object's destructor may remove itself from the list; an
    // object held twice is freed once.
    void Clear() {
        while (!m_items.empty()) {
            T *item = m_items.front();
            delete item;
            // Drop what still refers to it (nothing, when its destructor removed itself).
            std::erase(m_items, item);
        }
    }

    // Appends and returns the new index.
    int Add(T *aObject) {
        m_items.push_back(aObject);
        return static_cast<int>(m_items.size()) - 1;
    }

    // Takes the object out without freeing it and returns the index it had; ListIndexError when absent.
    int Remove(T *aObject) {
        const int index = IndexOf(aObject);
        if (index < 0) throw ListIndexError("List index out of bounds (-1)");
        m_items.erase(m_items.begin() + index);
        return index;
    }

    int IndexOf(const T *aObject) const {
        const auto it = std::find(m_items.begin(), m_items.end(), aObject);
        return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
    }

    int Count() const { return static_cast<int>(m_items.size()); }

    T *Items(int aIndex) const {
        if (aIndex < 0 || aIndex >= Count())
            throw ListIndexError(QStringLiteral("List index out of bounds (%1)").arg(aIndex).toStdString());
        return m_items[static_cast<std::size_t>(aIndex)];
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T *> m_items;
};

}  // namespace zel
