// The linter's rules for the page's script (web/page): its recommended
// rules, and a few that catch what the page's tests would find late. Each
// module is a plain script, joined with the others into one function by
// web/make_page.py: what a module takes from another it names in a
// `/* global */` comment, what it gives in an `/* exported */` one.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

const DESIGN_NUMBERS = [1024, 768, 800, 400, 60, 24];

module.exports = [
    js.configs.recommended,
    {
        files: ['**/*.js'],
        languageOptions: {
            ecmaVersion: 2022,
            sourceType: 'script',
            globals: globals.browser,
        },
        linterOptions: {
            reportUnusedDisableDirectives: 'error',
        },
        rules: {
            'curly': 'error',
            'eqeqeq': 'error',
            'no-implicit-globals': 'off',
            'no-shadow': 'error',
            'no-unused-vars': ['error', { vars: 'all', args: 'none' }],
            'no-use-before-define': ['error', { functions: false, classes: false, variables: true }],
            'no-var': 'error',
            'prefer-const': 'error',
            // The design's numbers (its size, the picture's height, the
            // arrows' repeat, the least target) come from the program.
            'no-restricted-syntax': ['error', ...DESIGN_NUMBERS.map((n) => ({
                selector: `Literal[value=${n}]`,
                message: `${n} is one of the design's numbers: take it from the program ` +
                    '(vg_page_design)',
            }))],
        },
    },
    {
        // Emscripten's library of browser calls, in the older JavaScript
        // its tools read, with what emscripten gives it.
        files: ['**/browser_library.js'],
        rules: {
            'no-var': 'off',
        },
        languageOptions: {
            globals: {
                HEAP32: 'readonly', HEAPU8: 'readonly', LibraryManager: 'readonly',
                Module: 'readonly', UTF8ToString: 'readonly', mergeInto: 'readonly',
            },
        },
    },
];
