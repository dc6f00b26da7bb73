#pragma once
// Makes the guild model known to the data model, so the client's user copy is given one.

void RegisterGuildInstanceTypes();
