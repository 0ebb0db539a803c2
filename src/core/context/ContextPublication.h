#pragma once

class IApoioValidacao;
class IContextoQari;

// For the owner of a published context or validation support that is going away: no reference to it
// is left when it is the published one; another owner's stays published.
void withdrawContext(IContextoQari* context);
void withdrawSupport(IApoioValidacao* support);
