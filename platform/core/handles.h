// Tables of 16-bit handles, one per kind of object. A handle packs a slot
// index (low bits) and a generation (high bits): a handle kept after its object
// was removed no longer matches the slot's generation, so the call that uses it
// fails instead of reaching a new object in the same slot. 0 is never valid,
// and no handle is below 0x1000 or above 0xFF00: the generation never is 0, so
// the small values the programs pass in handle places (COLOR_WINDOW + 1 as a
// class brush, HWND_BOTTOM) and the large ones (HWND_TOPMOST) never name an object.
#pragma once
#ifndef TAVIK_LAYER_INTERNAL
#error "the layer's internals are for the layer and the test harness; programs include platform/win.h"
#endif
#include <array>
#include <cstdint>
#include <optional>
#include <vector>


namespace tavik {

template <class T>
class HandleTable {
public:
    // Slots are numbered from 1 and the generation (1..15) lives in the top
    // bits, so a table holds up to MaxSlots live objects of a kind.
    static constexpr int IndexBits = 12;
    static constexpr uint16_t IndexMask = (1u << IndexBits) - 1;
    static constexpr uint16_t GenerationCount = 1u << (16 - IndexBits);
    static constexpr size_t MaxSlots = 3840;
    static constexpr size_t ReuseAfter = 64;

    // 0 when the table is full.
    uint16_t add(T value) {
        size_t slot = 0;
        // Freed slots wait in line and are taken oldest first, so a stale
        // handle meets a reused slot as late as possible.
        if (freeCount_ > ReuseAfter || (freeCount_ > 0 && slots_.size() >= MaxSlots)) {
            slot = free_[freeFirst_];
            freeFirst_ = (freeFirst_ + 1) % MaxSlots;
            --freeCount_;
        } else {
            if (slots_.size() >= MaxSlots) return 0;
            // Room for every slot at once: the slots never move, so an object
            // stays where it is while the table grows.
            if (slots_.capacity() < MaxSlots) slots_.reserve(MaxSlots);
            slots_.emplace_back();
            slot = made_++;
        }
        Slot& s = slots_[slot];
        s.value.emplace(std::move(value));
        ++live_;
        return make(slot, s.generation);
    }

    T* get(uint16_t handle) {
        Slot* s = find(handle);
        return s ? &*s->value : nullptr;
    }
    const T* get(uint16_t handle) const { return const_cast<HandleTable*>(this)->get(handle); }

    bool contains(uint16_t handle) const { return get(handle) != nullptr; }

    bool remove(uint16_t handle) {
        Slot* s = find(handle);
        if (!s) return false;
        s->value.reset();
        s->generation = next(s->generation);
        release((handle & IndexMask) - 1);
        return true;
    }

    // Removes the object and hands it back; empty when the handle is stale.
    std::optional<T> take(uint16_t handle) {
        Slot* s = find(handle);
        if (!s) return std::nullopt;
        std::optional<T> value = std::move(s->value);
        s->value.reset();
        s->generation = next(s->generation);
        release((handle & IndexMask) - 1);
        return value;
    }

    // Forgets every object; handles given out before stay invalid.
    void clear() {
        freeFirst_ = freeCount_ = 0;
        for (size_t i = slots_.size(); i-- > 0;) {
            Slot& s = slots_[i];
            if (s.value) {
                s.value.reset();
                s.generation = next(s.generation);
                --live_;
            }
            free_[(freeFirst_ + freeCount_++) % MaxSlots] = static_cast<uint16_t>(i);
        }
    }

    // Calls f(handle, value) for every live object, in slot order. f may not
    // add or remove.
    template <class F>
    void for_each(F f) {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) f(make(i, slots_[i].generation), *slots_[i].value);
    }

    size_t size() const { return live_; }

private:
    struct Slot {
        std::optional<T> value;
        uint16_t generation = 1;
    };

    static uint16_t next(uint16_t generation) {
        return static_cast<uint16_t>(generation + 1 < GenerationCount ? generation + 1 : 1);
    }

    static uint16_t make(size_t slot, uint16_t generation) {
        return static_cast<uint16_t>((generation << IndexBits) | (slot + 1));
    }

    Slot* find(uint16_t handle) {
        size_t index = handle & IndexMask;
        if (index == 0 || index > made_) return nullptr;
        Slot& s = slots_[index - 1];
        if (!s.value || s.generation != (handle >> IndexBits)) return nullptr;
        return &s;
    }

    void release(size_t slot) {
        free_[(freeFirst_ + freeCount_) % MaxSlots] = static_cast<uint16_t>(slot);
        ++freeCount_;
        --live_;
    }

    std::vector<Slot> slots_;
    size_t made_ = 0;   // slots_.size(), kept so that a lookup needs no division
    // The freed slots in the order they went: a ring of freeCount_ entries
    // from freeFirst_. There are never more than MaxSlots of them.
    std::array<uint16_t, MaxSlots> free_{};
    size_t freeFirst_ = 0, freeCount_ = 0;
    size_t live_ = 0;
};

}  // namespace tavik
