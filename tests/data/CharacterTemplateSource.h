/*
 * Wraps a plain lookup function in a template source object and registers it, so template lookups
 * by key end in that function.
 */
#pragma once
// Character templates for tests that keep their own: the given function answers the lookups.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "data/CharacterInstanceData.h"

using CharacterTemplateLookup = std::function<const CharacterTemplateData*(std::string_view strTemplateKey)>;

inline void RegisterCharacterTemplates(CharacterTemplateLookup fnLookup) {
  struct stSource : ICharacterTemplateSource {
    explicit stSource(CharacterTemplateLookup fn) : m_fnLookup(std::move(fn)) {}
    const CharacterTemplateData* GetTemplate(std::string_view strTemplateKey) const override {
      return m_fnLookup ? m_fnLookup(strTemplateKey) : nullptr;
    }
    CharacterTemplateLookup m_fnLookup;
  };
  // An empty function registers null rather than a source object. The check comes before the move
  // that hands the function over.
  CharacterInstanceData::TemplateSource::Register(fnLookup ? std::make_unique<stSource>(std::move(fnLookup)) : nullptr);
}
