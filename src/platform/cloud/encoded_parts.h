#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvessa::cloud {

/// Encoded text that is never changed once made, held by all who need it rather than copied to each: a store hands a
/// document's stored text to the jobs, and a job hands what it made back to the store to be written. Empty stands for
/// no text, as for a missing document. Two that hold the very same text (`IsSame`) hold the same bytes.
class SharedText {
 public:
  SharedText() = default;
  SharedText(std::nullopt_t) {}
  explicit SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  explicit SharedText(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}

  // Named as those of `std::optional<std::string>`, which it stands in for.
  bool has_value() const { return text_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  const std::string& operator*() const { return *text_; }
  const std::string* operator->() const { return text_.get(); }
  /// Throws `std::bad_optional_access` when there is no text.
  const std::string& value() const;
  /// A copy, as `std::optional`'s.
  std::string value_or(std::string_view none) const { return std::string(text_ ? std::string_view(*text_) : none); }
  /// Whether both hold the very same text, or both none: then their bytes are the same without comparing them.
  bool IsSame(const SharedText& other) const { return text_ == other.text_; }
  const std::shared_ptr<const std::string>& Shared() const { return text_; }

  /// By their bytes, as `std::optional<std::string>` compares; none equals only none.
  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.IsSame(b) || (a.text_ && b.text_ && *a.text_ == *b.text_);
  }
  friend bool operator==(const SharedText& a, std::string_view b) { return a.text_ && *a.text_ == b; }
  friend bool operator==(const SharedText& a, std::nullopt_t) { return !a.text_; }

 private:
  std::shared_ptr<const std::string> text_;
};

/// Texts that keep their places as more are added, so that views of them stay good through moves too. It holds no
/// memory until the first, and moving it allocates nothing: maps and arrays of parts are made and moved often, and
/// most of them add nothing, or a few texts, which share one block.
class KeptTexts {
 public:
  KeptTexts() = default;
  KeptTexts(KeptTexts&&) noexcept = default;
  KeptTexts& operator=(KeptTexts&& other) noexcept {
    Free();
    last_ = std::move(other.last_);
    return *this;
  }
  ~KeptTexts() { Free(); }

  std::string_view Add(std::string text) {
    if (!last_ || last_->count == kPerBlock) last_ = std::make_unique<Block>(std::move(last_));
    return last_->texts[last_->count++] = std::move(text);
  }

 private:
  static constexpr std::size_t kPerBlock = 8;
  struct Block {
    explicit Block(std::unique_ptr<Block> before) : before(std::move(before)) {}
    std::array<std::string, kPerBlock> texts;
    std::size_t count = 0;
    std::unique_ptr<Block> before;
  };

  /// One block after another, as a long chain would go deep in its destructors.
  void Free() {
    for (std::unique_ptr<Block> block = std::move(last_); block;) block = std::move(block->before);
  }

  std::unique_ptr<Block> last_;
};

/// The items of an encoded array, each kept as its encoded text, so that a few can be read, added, replaced or dropped
/// without decoding the others; `Encoded()` gives what `Encode` gives for the changed array. Only the structure is
/// read, so this is for text that `Encode` wrote, such as a stored document; other text may throw `ConversionError`.
/// It keeps a copy of the text.
class EncodedArray {
 public:
  EncodedArray() = default;
  explicit EncodedArray(std::string_view encoded);
  EncodedArray(EncodedArray&&) = default;
  EncodedArray& operator=(EncodedArray&&) = default;

  std::size_t Size() const { return items_.size(); }
  std::string_view operator[](std::size_t index) const { return items_[index]; }
  void Insert(std::size_t index, std::string encoded);
  void Replace(std::size_t index, std::string encoded);
  /// Drops the items from `first` up to, and without, `last`.
  void Erase(std::size_t first, std::size_t last);
  std::string Encoded() const;

 private:
  std::vector<std::string_view> items_;
  KeptTexts owned_;  ///< The text, and the items added since.
};

/// The same for the fields of an encoded map, in the order of their names, as `Encode` writes them.
class EncodedMap {
 public:
  struct Field {
    std::string name;
    std::string_view encodedName, value;
  };

  EncodedMap() = default;
  explicit EncodedMap(std::string_view encoded);
  /// The same, reading the fields named in `nested`, where they are maps, as maps of their own in the same pass, so
  /// that `TakeNested` gives them without reading their text again.
  EncodedMap(std::string_view encoded, std::initializer_list<std::string_view> nested);
  /// The same over a text that it shares rather than copies. Throws `ConversionError` when there is none.
  explicit EncodedMap(const SharedText& encoded, std::initializer_list<std::string_view> nested = {});
  EncodedMap(EncodedMap&&) = default;
  EncodedMap& operator=(EncodedMap&&) = default;

  const std::vector<Field>& Fields() const {
    if (!unsettled_.empty() || !pieced_.empty()) Settle();
    return fields_;
  }
  std::optional<std::string_view> Find(std::string_view name) const;
  /// The field's value, as read, as a map: an empty one when it is missing.
  EncodedMap TakeNested(std::string_view name);
  /// Adds the field or replaces its value.
  void Set(std::string_view name, std::string encoded);
  /// The same with a text that it shares rather than copies. Throws `ConversionError` when there is none.
  void SetShared(std::string_view name, SharedText encoded);
  /// The same with a map, which `TakeNested` and `Joined` then give as a map of its own, as if read so.
  void SetNested(std::string_view name, const EncodedMap& map);
  /// The same, keeping the map as it is: its text is made only as part of `Encoded()` or `Joined()`, or once a value
  /// is asked for, so that a large map changed in parts is not first joined on its own.
  void SetNested(std::string_view name, EncodedMap&& map);
  /// Adds the field or replaces its value with these pieces one after another, each of which lies in a text that the
  /// map holds (its own, or one given to `Hold`): the value's text is made only as part of `Encoded()` or `Joined()`,
  /// or once a value is asked for, so that a long value changed at its end is not first copied on its own.
  void SetPieces(std::string_view name, std::vector<std::string_view> pieces);
  /// Keeps the text for as long as the map lives, for the pieces of a value.
  std::string_view Hold(std::string text) { return owned_.Add(std::move(text)); }
  void Erase(std::string_view name);
  std::string Encoded() const;
  /// The same map over one text, what `Encoded()` gives, made without reading that text: as the constructor with
  /// `nested` reads it, where the maps read or set as maps of their own and not taken since stay so.
  EncodedMap Joined() const;
  /// Of a map made by `Joined` and not changed since, that text; none otherwise.
  std::optional<std::string_view> JoinedText() const { return joined_; }
  /// The same text, shared, to be handed on without a copy; none otherwise.
  SharedText JoinedShared() const { return joined_ ? SharedText(read_) : SharedText(); }
  /// Whether it is a map made by `Joined`, not changed since, of the bytes of `text`: at once where it is that very
  /// text, as when a store hands back what was written.
  bool IsJoinedOf(const SharedText& text) const {
    return joined_ && text && (read_ == text.Shared() || *joined_ == *text);
  }

 private:
  struct Nested {
    std::string name;
    std::string_view text;
    std::vector<Field> fields;
  };

  /// Reads the fields of `read_`.
  void ReadAll(std::initializer_list<std::string_view> nested);
  std::vector<Field>::iterator Place(std::string_view name);
  /// Sets the field's value to a text that the map holds.
  void SetHeld(std::string_view name, std::string_view value);
  /// Reads the fields of the map whose brace is at `at`, and gives where it ends.
  std::size_t ReadFields(std::string_view text, std::size_t at, std::vector<Field>& fields,
                         std::initializer_list<std::string_view> nested);

  /// Where the fields would lie in `Encoded()`'s text, given the place of its first byte: `each(index, name, value)`
  /// gets the places of each field's name and value in turn. Gives the text's size.
  template <class Each>
  std::size_t Places(std::size_t at, const Each& each) const;
  /// The size of what `Encoded` writes, as `Places` finds it.
  std::size_t EncodedSize() const;
  std::size_t ValueSize(const Field& field) const {
    return unsettled_.empty() && pieced_.empty() ? field.value.size() : UnsettledSize(field);
  }
  /// The same where some values have no text yet.
  std::size_t UnsettledSize(const Field& field) const;
  const EncodedMap* Unsettled(std::string_view name) const;
  struct Pieces {
    std::string name;
    std::vector<std::string_view> pieces;
    std::size_t size;  ///< Of them all.
  };
  const Pieces* Pieced(std::string_view name) const;
  /// Whether a value of that name has no text yet.
  bool IsUnsettled(std::string_view name) const {
    return (!unsettled_.empty() && Unsettled(name)) || (!pieced_.empty() && Pieced(name));
  }
  void EncodeInto(std::string& out) const;
  /// Makes the text of the maps kept as they are, and reads them as maps of their own, as `SetNested` does; it
  /// changes no value, so the members that it fills are mutable.
  void Settle() const;

  mutable std::vector<Field> fields_;
  /// The text read, which the maps taken from it share rather than copy.
  std::shared_ptr<const std::string> read_;
  mutable KeptTexts owned_;                                 ///< The values set since.
  std::vector<std::shared_ptr<const std::string>> shared_;  ///< The values set since that it shares.
  mutable std::vector<Nested> nested_;
  /// The maps set as they are, by name, whose fields have no text yet.
  mutable std::vector<std::pair<std::string, EncodedMap>> unsettled_;
  /// The values set in pieces, by name, which have no text yet.
  mutable std::vector<Pieces> pieced_;
  std::optional<std::string_view> joined_;
};

}  // namespace orvessa::cloud
