// ESLint's rules for the page's JavaScript and its tests' (build.js_lint):
// mistakes ESLint finds for sure, and a layout close to the C++'s
// (.clang-format: two spaces, 120 columns). Run from the source folder:
// ctest copies this file beside its packages (tests/build/CMakeLists.txt).
import stylistic from '@stylistic/eslint-plugin';
import globals from 'globals';

export default [
  {
    files: ['**/*.js', '**/*.mjs'],
    languageOptions: { ecmaVersion: 2024, sourceType: 'module', globals: globals.browser },
    plugins: { '@stylistic': stylistic },
    rules: {
      'no-undef': 'error',
      'no-unused-vars': ['error', { args: 'none', caughtErrors: 'none' }],
      'no-var': 'error',
      'prefer-const': 'error',
      eqeqeq: ['error', 'always', { null: 'ignore' }],
      '@stylistic/indent': ['error', 2, { SwitchCase: 1, flatTernaryExpressions: true }],
      '@stylistic/max-len': ['error', { code: 120, ignoreUrls: true, ignoreStrings: true, ignoreTemplateLiterals: true,
        ignoreRegExpLiterals: true }],
      '@stylistic/semi': ['error', 'always'],
      '@stylistic/quotes': ['error', 'single', { avoidEscape: true }],
      '@stylistic/comma-dangle': ['error', 'always-multiline'],
      '@stylistic/no-trailing-spaces': 'error',
      '@stylistic/eol-last': 'error',
      '@stylistic/brace-style': ['error', '1tbs', { allowSingleLine: true }],
      '@stylistic/keyword-spacing': 'error',
      '@stylistic/space-infix-ops': 'error',
      '@stylistic/comma-spacing': 'error',
    },
  },
  // The tests, benchmarks and build scripts run in Node; the workers are workers.
  { files: ['**/*.mjs'], languageOptions: { globals: globals.node } },
  { files: ['web/*_worker.js'], languageOptions: { sourceType: 'script', globals: globals.worker } },
  { files: ['web/app/worker.js'], languageOptions: { globals: globals.serviceworker } },
];
