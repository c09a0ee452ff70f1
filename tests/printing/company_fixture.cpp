// The printing tests use the accounts tests' fixture company.
#include "accounts/company_fixture.cpp"
