#pragma once

#include <QHash>

#include <functional>

class EconomicRuleContext;

// The economic rules, one per error code. CriticaEconomica runs them in its fixed order and only for
// codes present in the catalogue, so a rule may assume its code is registered.
using EconomicRule = std::function<void(EconomicRuleContext&)>;
using EconomicRuleTable = QHash<int, EconomicRule>;

// Staff and salaries, revenue and outsourced personnel (CriticaEconomicaPessoal.cpp).
void AddStaffRevenueRules(EconomicRuleTable& rules);
// Labour costs, costs of works and developments, other costs, result of the year, fixed assets and
// intermediate consumption (CriticaEconomicaCustos.cpp).
void AddCostResultRules(EconomicRuleTable& rules);
