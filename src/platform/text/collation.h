#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orvessa {

/// Orders texts as readers of a language do: "Émile" between "Emil" and "Erik", case and marks counting only between
/// otherwise equal texts, digits by value. Use one object on one thread at a time.
class Collation {
 public:
  /// A language such as "en", "he" or "ar"; one that is not known orders by the common root order.
  explicit Collation(std::string_view language);
  ~Collation();
  Collation(Collation&&) noexcept;
  Collation& operator=(Collation&&) noexcept;

  /// Bytes whose plain order is the language's order of the texts; cheap to compare, so sort by these.
  std::string SortKey(std::string_view text) const;
  bool Less(std::string_view a, std::string_view b) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orvessa
