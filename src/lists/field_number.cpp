/*
 * Lets formatNumber apply the mask, then compares lengths to choose between padding and the "%"
 * mark.
 */
#include "lists/field_number.h"

#include "common/format.h"
#include "common/text.h"

namespace kt {

std::string fieldNumber(std::int64_t value, std::string_view mask) {
  const std::string digits = formatNumber(value, mask);
  if (digits.size() > mask.size()) return "%" + digits;
  return padLeft(digits, mask.size());
}

}  // namespace kt
